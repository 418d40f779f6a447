/*
 * Completes a waiting call at most once: resume takes the continuation under the lock, so of two
 * racing resumes only the first finds it, and setOnResume fails once it is gone.
 */
#include "library/resume_once.h"

#include <utility>

namespace orbitdeck {

ResumeOnce::ResumeOnce(Continuation continuation)
    : continuation_(std::move(continuation)) {}

void ResumeOnce::resume(Result result) {
    Continuation taken;
    std::function<void()> onResume;
    {
        const std::lock_guard guard(lock_);
        taken = std::exchange(continuation_, nullptr);
        if (taken)
            onResume = std::exchange(onResume_, nullptr);
    }
    if (!taken)
        return;
    taken(std::move(result));
    // The action runs after the continuation, so a cancel follows completion.
    if (onResume)
        onResume();
}

bool ResumeOnce::setOnResume(std::function<void()> action) {
    const std::lock_guard guard(lock_);
    if (!continuation_)
        return false;
    onResume_ = std::move(action);
    return true;
}

bool ResumeOnce::isPending() const {
    const std::lock_guard guard(lock_);
    return static_cast<bool>(continuation_);
}

} // namespace orbitdeck
