#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "onboarding/onboarding_finish.h"
#endif

#include "onboarding/guide_shortcuts.h"
#include "onboarding/onboarding_view.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace orbitdeck {

// Shows the first-run guide while the window's onboardingOpen is set: each showing gets a fresh
// OnboardingView, told whether the system launcher's database is there at that moment, whose
// finish is finishOnboarding. Each showing's shortcut page starts on a shortcut that works when
// the chosen one is held elsewhere.
class OnboardingPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    // The guide being shown; null while it is closed.
    Q_PROPERTY(orbitdeck::OnboardingView* guide READ guide NOTIFY guideChanged FINAL)
    Q_PROPERTY(orbitdeck::GuideShortcuts* shortcuts READ shortcuts CONSTANT FINAL)

public:
    OnboardingPresenter(OnboardingParts parts, OnboardingActions actions,
                        QObject* parent = nullptr);

    OnboardingView* guide() const { return guide_; }
    GuideShortcuts* shortcuts() { return &shortcuts_; }
    void finish(std::optional<OnboardingLayoutChoice> choice);

signals:
    void guideChanged();

private:
    void followOpenFlag();
    void followStep();

    OnboardingParts parts_;
    OnboardingActions actions_;
    GuideShortcuts shortcuts_;
    QPointer<OnboardingView> guide_;
    bool shortcutPicked_ = false;
};

} // namespace orbitdeck
