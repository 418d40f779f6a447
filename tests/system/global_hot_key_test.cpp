/*
 * Exercises GlobalHotKey against a FakeGrabber that records grabbed chords, refuses chords whose
 * modifier set is in its taken set, and exposes the press callback that the hot key installs.
 * Settings map to chords through hotKeyChord. registerHotKey swaps the single grab and reports
 * state changes to an observer, and each press runs the action. heldElsewhere combines refused
 * grabs with the window manager's bindings, which are read through an optional provider.
 */
#include "fakes.h"
#include "system/global_hot_key.h"

#include <gtest/gtest.h>

using namespace orbitdeck;
using orbitdeck::testing::FakeGrabber;

TEST(GlobalHotKey, SettingsMapOntoChords) {
    const KeyModifiers alt = static_cast<KeyModifiers>(KeyModifier::alt);
    // Off yields no chord, so registering it releases whatever is currently grabbed.
    EXPECT_EQ(hotKeyChord(LibraryHotKey::off), std::nullopt);
    EXPECT_EQ(hotKeyChord(LibraryHotKey::optionSpace), (KeyChord{.keysym = ' ', .modifiers = alt}));
    EXPECT_EQ(hotKeyChord(LibraryHotKey::commandOptionSpace),
              (KeyChord{.keysym = ' ', .modifiers = KeyModifier::super | KeyModifier::alt}));
    EXPECT_EQ(hotKeyChord(LibraryHotKey::controlOptionSpace),
              (KeyChord{.keysym = ' ', .modifiers = KeyModifier::control | KeyModifier::alt}));
}

TEST(GlobalHotKey, RegistersOneChordAtATimeAndReportsRefusal) {
    FakeGrabber grabber;
    GlobalHotKey hotKey(grabber);
    std::vector<GlobalHotKey::Registration> seen;
    // The observer is told only when the registration state changes. Switching between two chords
    // that both grab keeps the state registered and adds nothing, which is why seen ends with five
    // entries.
    hotKey.setRegistrationObserver([&](GlobalHotKey::Registration r) { seen.push_back(r); });
    int toggles = 0;
    hotKey.setAction([&] { ++toggles; });

    {
        SCOPED_TRACE("switching shortcuts leaves exactly the new one");
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::optionSpace));
        // Grabbing the second chord must release the first; otherwise the fake's grabbed list
        // would hold both.
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::commandOptionSpace));
        ASSERT_EQ(grabber.grabbed.size(), 1u);
        EXPECT_EQ(grabber.grabbed[0], *hotKeyChord(LibraryHotKey::commandOptionSpace));
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::commandOptionSpace));
        EXPECT_EQ(grabber.grabbed.size(), 1u) << "registering twice keeps one grab";
    }
    {
        SCOPED_TRACE("off grabs nothing, and coming back grabs the chord again");
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::off));
        EXPECT_TRUE(grabber.grabbed.empty());
        EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::none);
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::optionSpace));
        ASSERT_EQ(grabber.grabbed.size(), 1u);
        EXPECT_EQ(grabber.grabbed[0], *hotKeyChord(LibraryHotKey::optionSpace));
        EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::registered);
    }
    {
        SCOPED_TRACE("every press runs the action once");
        grabber.pressed();
        grabber.pressed();
        EXPECT_EQ(toggles, 2);
    }
    {
        SCOPED_TRACE("a combination held by another client is reported, not fatal");
        // The fake refuses by modifier set, so taking alt alone blocks option-space but not
        // control-option-space.
        grabber.taken.insert(static_cast<KeyModifiers>(KeyModifier::alt));
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::optionSpace));
        EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::refused);
        EXPECT_TRUE(grabber.grabbed.empty());
        EXPECT_TRUE(hotKey.heldElsewhere(*hotKeyChord(LibraryHotKey::optionSpace)))
            << "the refused chord counts as held";
        hotKey.registerHotKey(hotKeyChord(LibraryHotKey::controlOptionSpace));
        EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::registered);
        // The current chord is marked taken after it was grabbed, and it must still not count as
        // held, because the grab is ours.
        grabber.taken.insert(KeyModifier::control | KeyModifier::alt);
        EXPECT_FALSE(hotKey.heldElsewhere(*hotKeyChord(LibraryHotKey::controlOptionSpace)))
            << "our own registration is never held elsewhere";
    }
    using R = GlobalHotKey::Registration;
    // Trace: option-space gives registered; the two command-option-space calls stay silent; off
    // gives none; option-space gives registered; taken alt gives refused; control-option-space
    // gives registered.
    EXPECT_EQ(seen,
              (std::vector{R::registered, R::none, R::registered, R::refused, R::registered}));
}

TEST(GlobalHotKey, PressWithoutActionDoesNothing) {
    FakeGrabber grabber;
    GlobalHotKey hotKey(grabber);
    hotKey.registerHotKey(hotKeyChord(LibraryHotKey::optionSpace));
    // pressed is the callback that registration installs in the fake; it must exist before it can
    // be fired.
    ASSERT_TRUE(grabber.pressed);
    grabber.pressed();
    int toggles = 0;
    hotKey.setAction([&] { ++toggles; });
    EXPECT_EQ(toggles, 0) << "a press before there is an action is not kept for later";
    EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::registered);
    EXPECT_EQ(grabber.grabbed.size(), 1u) << "the grab stays";
    grabber.pressed();
    EXPECT_EQ(toggles, 1);
}

TEST(GlobalHotKey, AChordTheWindowManagerBindsIsHeldThoughAGrabWouldSucceed) {
    FakeGrabber grabber;
    std::vector<KeyChord> bound{*hotKeyChord(LibraryHotKey::optionSpace)};
    // The second argument supplies the window manager's bindings. It captures bound by reference,
    // so later pushes become visible once the bindings are read again.
    GlobalHotKey hotKey(grabber, [&bound] { return bound; });
    hotKey.registerHotKey(hotKeyChord(LibraryHotKey::optionSpace));
    EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::refused);
    EXPECT_TRUE(grabber.grabbed.empty()) << "never taken from the window manager's frames";
    EXPECT_TRUE(hotKey.heldElsewhere(*hotKeyChord(LibraryHotKey::optionSpace)));
    EXPECT_FALSE(hotKey.heldElsewhere(*hotKeyChord(LibraryHotKey::commandOptionSpace)));
    bound.push_back(*hotKeyChord(LibraryHotKey::controlOptionSpace));
    // Bindings are not re-read on each query; this call is what picks up the chord pushed above.
    hotKey.readWindowManagerBindings();
    EXPECT_TRUE(hotKey.heldElsewhere(*hotKeyChord(LibraryHotKey::controlOptionSpace)))
        << "read anew";
    hotKey.registerHotKey(hotKeyChord(LibraryHotKey::commandOptionSpace));
    EXPECT_EQ(hotKey.registration(), GlobalHotKey::Registration::registered);
}
