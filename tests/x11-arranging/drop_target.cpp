// Another application's window for drags out of the launcher: a small window at the screen's
// top-left corner that takes any drop, prints "over" for each position of a drag over it, the
// dropped URLs one a line, the actions the drag offered and the one it took, then quits. Like a
// desktop, it takes Move whenever that is offered, and then moves the dropped local files into
// the folder given as its argument.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QGuiApplication::quit);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Window {
    property int takenAction: Qt.IgnoreAction
    property list<string> takenUrls: []
    x: 0; y: 0; width: 110; height: 110
    visible: true
    color: "#3a6ea5"
    DropArea {
        anchors.fill: parent
        // Each position once its answer has left for the drag (the answer is sent when the
        // handler returns), so a test can release only once the drag knows the target.
        onEntered: Qt.callLater(() => console.info("over"))
        onPositionChanged: Qt.callLater(() => console.info("over"))
        onDropped: drop => {
            for (const url of drop.urls)
                console.info("url " + url)
            console.info("offered " + drop.supportedActions)
            drop.accept(drop.supportedActions & Qt.MoveAction ? Qt.MoveAction : Qt.CopyAction)
            console.info("took " + drop.action)
            takenAction = drop.action
            takenUrls = Array.from(drop.urls, String)
            Qt.callLater(Qt.quit)
        }
    }
}
)",
                      QUrl());
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    qSetMessagePattern(QStringLiteral("%{message}"));
    std::printf("ready\n");
    std::fflush(stdout);
    const int status = app.exec();
    if (window->property("takenAction").toInt() == Qt::MoveAction && argc > 1) {
        const QDir into(QString::fromLocal8Bit(argv[1]));
        for (const QString& url : window->property("takenUrls").toStringList()) {
            const QFileInfo file(QUrl(url).toLocalFile());
            if (QDir().rename(file.absoluteFilePath(), into.filePath(file.fileName())))
                std::printf("moved %s\n", qPrintable(file.fileName()));
        }
    }
    return status;
}
