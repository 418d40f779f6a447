#pragma once

namespace orbitdeck {

// What a room asks of the window itself, beyond the state objects it acts on.
class WindowControl {
public:
    virtual ~WindowControl() = default;

    // Clears the query, stops arranging and hides the launcher (at once without motion).
    virtual void dismissLibrary() = 0;
    // Pages of the grid as shown (columns × rows tiles each; at least one).
    virtual int pageCount() const = 0;
    // Rescans the applications and takes the stored layout in again, quietly.
    virtual void refreshApps() = 0;
};

} // namespace orbitdeck
