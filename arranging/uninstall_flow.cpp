/*
 * Runs the confirm-then-trash flow for uninstalling an application. requestUninstall sets the
 * candidate, whose change signal lets the view show the alert that confirmation builds; choose or
 * dismiss then clears it. choose hands the bundle to the trash seam, which calls back once the
 * bundle has moved and again once the leftovers are recycled. finish then removes the application
 * from the library and the layout and pushes an Uninstall undo entry that UndoActions reverts. The
 * leftover summary is cached per candidate id because it sums file sizes on disk.
 */
#include "arranging/uninstall_flow.h"

#include "platform/byte_count.h"
#include "platform/disk_usage.h"
#include "platform/main_thread.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/window_lifecycle.h"
#include "window/window_seams.h"
#include "window/window_settings.h"

#include <QLocale>
#include <QPointer>

namespace orbitdeck {

namespace {

// Describes one alert button as a map that the view reads by the keys name, title, destructive and
// cancel.
QVariantMap button(const QString& name, const QString& title, bool destructive,
                   bool cancel = false) {
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("title"), title},
        {QStringLiteral("destructive"), destructive},
        {QStringLiteral("cancel"), cancel},
    };
}

} // namespace

UninstallFlow::UninstallFlow(Parts parts, QObject* parent)
    : QObject(parent)
    , parts_(parts) {}

// With no trash seam nothing can be uninstalled, so neither the trash entry nor the alert appears.
bool UninstallFlow::canUninstall(const AppDescriptor& app) const {
    AppTrash* trash = parts_.trash;
    return trash && trash->isUninstallable(app);
}

// An id the library does not know counts as not uninstallable.
bool UninstallFlow::canUninstallID(const QString& appID) const {
    const AppDescriptor* app = parts_.library.app(appID.toStdString());
    return app && canUninstall(*app);
}

void UninstallFlow::requestUninstall(const QString& appID) {
    if (const AppDescriptor* app = parts_.library.app(appID.toStdString()))
        requestUninstall(AppDescriptor(*app));
}

void UninstallFlow::requestUninstall(const AppDescriptor& app) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (!canUninstall(app))
        return;
    // The cache is dropped on each request, so every new alert sums the leftovers again instead of
    // reusing an earlier total.
    summaryCache_.reset();
    setCandidate(app);
}

QString UninstallFlow::candidateID() const {
    return candidate_ ? QString::fromStdString(candidate_->id()) : QString();
}

void UninstallFlow::setCandidate(std::optional<AppDescriptor> app) {
    candidate_ = std::move(app);
    emit candidateChanged();
}

QVariantMap UninstallFlow::confirmation() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const LibraryLanguage language = parts_.settings.languageValue();
    AppTrash* trash = parts_.trash;
    const QString name = candidate_ ? QString::fromStdString(candidate_->displayName()) : QString();
    // One literal per key, so the table check finds it.
    // clang-format off
    QString message = localized(QStringLiteral("The app will be moved to the Trash. You can put it back from the Trash if you change your mind."), language);
    // clang-format on
    std::vector<std::filesystem::path> leftovers;
    // With no candidate or no trash seam the message is only the base text, and only the Trash and
    // Cancel buttons appear.
    if (candidate_ && trash) {
        if (const std::optional<QString> size = trash->formattedSize(candidate_->bundleURL()))
            message +=
                QLatin1Char('\n') + localizedFormat(QStringLiteral("Size: %@"), language, {*size});
        // confirmation can be called repeatedly while the alert is shown; the cache limits the
        // disk walk to once per candidate.
        if (!summaryCache_ || summaryCache_->first != candidate_->id())
            summaryCache_.emplace(candidate_->id(), leftoverSummary(*candidate_));
        message += summaryCache_->second;
        leftovers = trash->leftoverURLs(*candidate_);
    }
    QVariantList buttons;
    // Leftovers split the choice into two buttons, of which only the app-and-leftovers one is
    // destructive; these names must match the ones choose accepts, and Cancel always comes last
    // with its cancel flag set.
    if (!leftovers.empty()) {
        buttons.push_back(
            button(QStringLiteral("leftovers"),
                   localized(QStringLiteral("Move App and Leftovers to Trash"), language), true));
        buttons.push_back(button(QStringLiteral("appOnly"),
                                 localized(QStringLiteral("Move App Only"), language), false));
    } else {
        buttons.push_back(button(QStringLiteral("trash"),
                                 localized(QStringLiteral("Move to Trash"), language), true));
    }
    buttons.push_back(button(QStringLiteral("cancel"),
                             localized(QStringLiteral("Cancel"), language), false, true));
    return {
        {QStringLiteral("title"),
         localizedFormat(QStringLiteral("Move “%@” to the Trash?"), language, {name})},
        {QStringLiteral("message"), message},
        {QStringLiteral("buttons"), buttons},
    };
}

void UninstallFlow::choose(const QString& buttonName) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The candidate is cleared before any check, so every button, even one with an unknown name,
    // closes the alert.
    std::optional<AppDescriptor> app = std::move(candidate_);
    setCandidate(std::nullopt);
    AppTrash* trash = parts_.trash;
    if (!app || !trash || buttonName == QLatin1String("cancel"))
        return;
    // The list the alert offered is the one taken, from the same cache.
    std::vector<std::filesystem::path> leftovers;
    // Only "appOnly" and "trash" go on with an empty leftover list; any other name returns without
    // uninstalling.
    if (buttonName == QLatin1String("leftovers"))
        leftovers = trash->leftoverURLs(*app);
    else if (buttonName != QLatin1String("appOnly") && buttonName != QLatin1String("trash"))
        return;
    uninstall(*app, leftovers);
}

void UninstallFlow::dismiss() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (candidate_)
        setCandidate(std::nullopt);
}

// Sums allocatedTreeSize over the leftovers: three paths of 1,000, 2,000 and 500 bytes give 3,500,
// formatted in the default locale, and the count 3 is passed as qint64 to match %lld. With no
// leftovers it returns an empty string, so the message gets nothing appended.
QString UninstallFlow::leftoverSummary(const AppDescriptor& app) const {
    AppTrash* trash = parts_.trash;
    const std::vector<std::filesystem::path> leftovers =
        trash ? trash->leftoverURLs(app) : std::vector<std::filesystem::path>();
    if (leftovers.empty())
        return {};
    std::uintmax_t total = 0;
    for (const std::filesystem::path& item : leftovers)
        total += allocatedTreeSize(item);
    return QStringLiteral("\n\n") +
           localizedFormat(
               QStringLiteral(
                   "Also found %lld leftover items (%@): caches, preferences and app data."),
               parts_.settings.languageValue(),
               {static_cast<qint64>(leftovers.size()),
                formatFileByteCount(static_cast<std::int64_t>(total), QLocale())});
}

void UninstallFlow::uninstall(const AppDescriptor& app,
                              const std::vector<std::filesystem::path>& leftovers) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    AppTrash* trash = parts_.trash;
    if (!trash)
        return;
    // The trash seam reports through callbacks; the QPointer makes both of them do nothing if this
    // flow is destroyed first, and the descriptor and leftovers are captured by value.
    QPointer<UninstallFlow> self(this);
    trash->moveToTrash(app, [self, trash, app, leftovers](AppTrash::Moved moved) {
        if (!self)
            return;
        // A failed move shows the alert and leaves the library and layout unchanged, and the
        // leftovers are not recycled.
        if (moved.error) {
            self->parts_.lifecycle.setUninstallError(QString::fromStdString(app.displayName()) +
                                                     QStringLiteral(": ") + *moved.error);
            return;
        }
        // Leftovers are recycled only after the bundle has moved, and finish runs once that is
        // done.
        trash->recycleItems(leftovers, [self, app, trashURL = moved.trashURL] {
            if (self)
                self->finish(app, trashURL);
        });
    });
}

void UninstallFlow::finish(const AppDescriptor& app,
                           const std::optional<std::filesystem::path>& trashURL) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    if (AppTrash* trash = parts_.trash)
        trash->forget(app);
    LibraryState& library = parts_.library;
    const std::string& id = app.id();
    // The application is removed from the apps, recent use and launch counts; the apps list is set
    // last, after the other two no longer hold its id.
    std::vector<AppDescriptor> apps = library.apps();
    std::erase_if(apps, [&](const AppDescriptor& entry) { return entry.id() == id; });
    RecentUse recent = library.recentUse();
    recent.erase(id);
    LaunchCounts counts = library.launchCounts();
    counts.erase(id);
    library.setRecentUse(std::move(recent));
    library.setLaunchCounts(std::move(counts));
    library.setApps(std::move(apps));

    // The layout data is read before the removal so that the undo entry can restore the layout as
    // it was.
    const QByteArray previous = parts_.settings.data(WindowSettings::layoutKey);
    LibraryCommit& commit = parts_.commit;
    const CommitResult removed = commit.updateLayout(
        false, [&](LibraryLayout& layout) { return layout.remove(LayoutItem::application(id)); });
    // Without a Trash location there is nothing to move back, so no undo entry is pushed and the
    // result is reported without a message.
    if (!trashURL)
        return commit.tell(removed);
    commit.pushUndo(LibraryUndo{LibraryUndo::Uninstall{
        .app = app,
        .trashURL = *trashURL,
        .data = previous,
    }});
    commit.tell(removed, localizedFormat(QStringLiteral("“%@” moved to the Trash · ⌘Z"),
                                         parts_.settings.languageValue(),
                                         {QString::fromStdString(app.displayName())}));
}

} // namespace orbitdeck
