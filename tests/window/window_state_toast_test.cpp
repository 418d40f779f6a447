/*
 * Tests the launcher window's state objects against a virtual clock and a harness with its own
 * settings store: toasts, save failures, commit results, stored encodings, the tile list model's
 * change signals, settings defaults and the main-thread check. Time moves only through the
 * scheduler's advance, so each expiry is checked to the millisecond. Most tests build a fresh
 * WindowHarness, load or make an AmbergridWindow from it, and reach its toasts, settings, layout
 * and commit through the window. The tile tests drive a TileListModel on its own and watch its
 * signals with spies.
 */
#include "window_state_harness.h"

#include "window/item_keys.h"
#include "window/stored_library_data.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace std::chrono_literals;
using namespace orbitdeck;
using namespace orbitdeck::testing;

TEST(WindowStateToasts, OneToastAtATimeEachClearingOnlyItself) {
    ensureApplication();
    VirtualScheduler scheduler;
    ToastState toasts(scheduler);

    toasts.showToast("First");
    scheduler.advance(1s);
    toasts.showToast("Second");
    EXPECT_EQ(toasts.text(), "Second");
    scheduler.advance(1400ms); // the first message's expiry
    EXPECT_EQ(toasts.text(), "Second");
    // The second toast was shown at 1 s, so it lasts until 1 s + 2.4 s = 3.4 s: 999 ms short of
    // that it is still up, and the next millisecond clears it.
    scheduler.advance(999ms);
    EXPECT_EQ(toasts.text(), "Second");
    scheduler.advance(1ms);
    EXPECT_FALSE(toasts.visible());

    // The same text twice: gone 2.4 s after the first call.
    toasts.showToast("Same");
    scheduler.advance(1s);
    toasts.showToast("Same");
    // The first call's timer clears the toast at 2.4 s even though the repeat came later, and the
    // check a second after that shows the repeat does not bring it back.
    scheduler.advance(1400ms);
    EXPECT_FALSE(toasts.visible());
    scheduler.advance(1s);
    EXPECT_FALSE(toasts.visible());
}

TEST(WindowStateToasts, AFailedSaveIsToldAtEveryWrite) {
    WindowHarness harness;
    const QString folder = harness.home.filePath("config");
    // The store file sits inside its own folder, so replacing that folder with a plain file later
    // makes every write fail.
    harness.store = std::make_unique<DefaultsStore>(folder + "/orbitdeck.plist");
    AmbergridWindow& window = harness.load();
    // This first write succeeds and shows no toast, so any toast checked below comes only from the
    // failures.
    ASSERT_TRUE(harness.store->setValue("ambergrid.labels", DefaultsValue{true}));
    ASSERT_FALSE(window.toasts()->visible());

    // The settings folder becomes a file: nothing can be written there, root included.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The spy starts after the successful write, so it counts only the failure toasts and their
    // expiry.
    QSignalSpy shown(window.toasts(), &ToastState::textChanged);
    window.settings()->setLabels(false);
    EXPECT_EQ(window.toasts()->text(), "Changes could not be saved");
    EXPECT_FALSE(window.settings()->labels()) << "the change holds in memory";

    // 3 s is past the 2.4 s a toast lasts, so the first failure toast is gone before the second
    // write.
    harness.scheduler.advance(3s);
    EXPECT_FALSE(window.toasts()->visible());
    window.settings()->setLabels(true);
    EXPECT_EQ(window.toasts()->text(), "Changes could not be saved") << "told again";
    EXPECT_EQ(shown.count(), 3) << "shown, cleared and shown";
    harness.scheduler.advance(3s);
    // setData reports the failure to its caller by returning false and shows no toast of its own.
    EXPECT_FALSE(window.settings()->setData(WindowSettings::layoutKey, "[]"));
    EXPECT_FALSE(window.toasts()->visible()) << "answered to its caller, which tells it once";

    // With the blocking file gone the same kind of call succeeds, so a failed write leaves nothing
    // behind that blocks later writes.
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(window.settings()->setData(WindowSettings::layoutKey, "[1]"));
}

TEST(WindowStateCommit, EachChangeAnswersWhatCameOfItAndTheActionTellsIt) {
    const LayoutItem alpha = LayoutItem::application(appID("alpha"));
    const LayoutItem beta = LayoutItem::application(appID("beta"));
    const auto moveAlpha = [&](LibraryCommit& commit) {
        return commit.updateLayout(
            true, [&](LibraryLayout& layout) { return layout.move(alpha, beta, /*after=*/true); });
    };
    // One case per row: what names it in failure messages, writable chooses whether the harness
    // blocks writes, undoSteps is the expected undo stack size, and toast is the text expected
    // after tell with "Done".
    struct Row {
        const char* what;
        bool writable;
        std::function<CommitResult(LibraryCommit&)> change;
        CommitResult result;
        std::size_t undoSteps;
        QString toast;
    };
    const std::vector<Row> rows = {
        {"a moved tile", true, moveAlpha, CommitResult::changed, 1, "Done"},
        {"a change that changes nothing", true,
         [](LibraryCommit& commit) {
             // An updater that returns false reports that it changed nothing, which gives
             // unchanged and no undo step.
             return commit.updateLayout(true, [](LibraryLayout&) { return false; });
         },
         CommitResult::unchanged, 0, "Done"},
        {"the hidden set as it is", true,
         [](LibraryCommit& commit) { return commit.storeHidden({}); }, CommitResult::unchanged, 0,
         "Done"},
        {"a moved tile on a full disk", false, moveAlpha, CommitResult::notSaved, 1,
         "Changes could not be saved"},
        {"a hidden app on a full disk", false,
         [&](LibraryCommit& commit) { return commit.storeHidden({alpha.payload}); },
         CommitResult::notSaved, 0, "Changes could not be saved"},
    };
    // Each row gets a fresh harness whose catalog holds Alpha and Beta, so no row sees another
    // row's changes.
    for (const Row& row : rows) {
        WindowHarness harness;
        harness.catalog.setApps({app("Alpha", "alpha"), app("Beta", "beta")});
        AmbergridWindow& window = harness.load();
        LibraryCommit& commit = window.commit();
        const LibraryLayout before = window.layout()->layout();
        harness.blockWrites(!row.writable);

        const CommitResult result = row.change(commit);
        EXPECT_EQ(result, row.result) << row.what;
        // A move that could not be saved still leaves one undo step, while a hidden set that could
        // not be saved leaves none.
        EXPECT_EQ(commit.undoStack().size(), row.undoSteps) << row.what;
        // Saved or not, a change holds in memory; a saved one is what the store holds.
        EXPECT_EQ(window.layout()->layout().graph != before.graph, row.undoSteps == 1) << row.what;
        if (result == CommitResult::changed) {
            EXPECT_EQ(harness.stored(WindowSettings::layoutKey).toStdString(),
                      window.layout()->layout().encodedSnapshot());
        }
        // tell shows the given text for changed and unchanged results, and the failure text in its
        // place for notSaved.
        commit.tell(result, "Done");
        EXPECT_EQ(window.toasts()->text(), row.toast) << row.what;
    }
}

TEST(WindowStateToasts, StoredFormsUseTheReferenceDateAndSortedIds) {
    const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(978307200 + 90));
    // A time 90 s past the reference instant encodes as the number 90.0, and decoding it gives
    // back the same time point.
    const auto encoded = encodeRecentUse({{"bundle:a", date}});
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, R"({"bundle:a":90.0})");
    EXPECT_EQ(decodeRecentUse(*encoded).at("bundle:a"), date);
    // A value too far out to be a time point leaves the decoded map empty, and so does input that
    // is not a JSON object.
    EXPECT_TRUE(decodeRecentUse(R"({"a":1e300})").empty()) << "out of range";
    EXPECT_TRUE(decodeRecentUse(R"([1])").empty());
    // Hidden ids are written in sorted byte order, "bundle:a", "bundle:z", "path:/b", whatever
    // order they came in.
    EXPECT_EQ(*encodeHiddenIDs({"path:/b", "bundle:z", "bundle:a"}),
              QByteArray(R"(["bundle:a","bundle:z","path:/b"])"));
    EXPECT_TRUE(decodeHiddenIDs("").empty());
    // Launch counts must be whole numbers, so 1.5 yields an empty map.
    EXPECT_TRUE(decodeLaunchCounts(R"({"a":1.5})").empty());
    // Read as entries and written back, each form keeps its bytes: a merge rewrites nothing.
    for (const auto& [codec, bytes] :
         {std::pair{textSetEntries(), *encodeHiddenIDs({"bundle:a", "path:/b"})},
          std::pair{objectEntries(), *encoded},
          std::pair{objectEntries(), *encodeLaunchCounts({{"bundle:a", 3}, {"path:/b", 1}})}}) {
        // Each codec reads a stored value into entries and writes them back. Getting the input
        // bytes back means rewriting unchanged entries leaves the stored value as it was.
        const auto entries = codec.read(DefaultsValue{bytes});
        ASSERT_TRUE(entries);
        EXPECT_EQ(codec.write(*entries), DefaultsValue{bytes});
    }
    // objectEntries reads only JSON objects: an array gives no result at all rather than an empty
    // one.
    EXPECT_FALSE(objectEntries().read(DefaultsValue{QByteArray("[1]")})) << "no map";
}

TEST(WindowStateTiles, ListChangesArriveAsMovesInsertsAndRemovesNeverResets) {
    ensureApplication();
    // The tile name is the item's payload, so every tile is labelled by its id.
    TileListModel model([](const LayoutItem& item) {
        return TileListModel::TileText{
            .name = QString::fromStdString(item.payload), .path = {}, .previewPaths = {}};
    });
    const auto items = [](std::initializer_list<const char*> ids) {
        std::vector<LayoutItem> list;
        for (const char* id : ids)
            list.push_back(LayoutItem::application(id));
        return list;
    };
    model.setItems(items({"a", "b", "c", "d"}));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);

    // d moves from the end to the front, which arrives as one rowsMoved and not as a remove and an
    // insert.
    model.setItems(items({"d", "a", "b", "c"}));
    EXPECT_EQ(moves.count(), 1);
    // a is replaced by x at row 1, which gives one removal and one insertion.
    model.setItems(items({"d", "x", "b", "c"}));
    EXPECT_EQ(removes.count(), 1);
    EXPECT_EQ(inserts.count(), 1);
    model.setItems(items({"c", "b", "x", "d", "y"}));
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(model.count(), 5);
    QStringList keys;
    for (int row = 0; row < model.count(); ++row)
        keys << model.data(model.index(row), TileListModel::ItemIDRole).toString();
    EXPECT_EQ(keys, (QStringList{"c", "b", "x", "d", "y"}));
    EXPECT_EQ(model.indexOfKey("application:x"), 2);

    // Narrowing and widening go in contiguous runs, as a search does.
    removes.clear();
    inserts.clear();
    // From c, b, x, d, y only b and d stay. c, x and y sit at rows 0, 2 and 4 with kept rows
    // between them, so each goes in a run of its own.
    model.setItems(items({"b", "d"}));
    EXPECT_EQ(removes.count(), 3) << "c, x and y stand apart";
    // p and q before b, r and s between b and d, and t after d form three runs, each arriving as
    // one rowsInserted.
    model.setItems(items({"p", "q", "b", "r", "s", "d", "t"}));
    EXPECT_EQ(inserts.count(), 3);
    keys.clear();
    for (int row = 0; row < model.count(); ++row)
        keys << model.data(model.index(row), TileListModel::ItemIDRole).toString();
    EXPECT_EQ(keys, (QStringList{"p", "q", "b", "r", "s", "d", "t"}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(itemFromKey("folder:f1"), LayoutItem::folder(FolderID{"f1"}));
    // A key with no known kind prefix gives no item.
    EXPECT_FALSE(itemFromKey("nonsense"));
}

TEST(WindowStateSettings, DefaultsDerivedValuesAndFallbacks) {
    WindowHarness harness;
    AmbergridWindow& window = harness.make();
    WindowSettings& settings = *window.settings();
    // With nothing stored, every getter returns its default.
    EXPECT_EQ(settings.skinValue(), LibrarySkin::night);
    EXPECT_EQ(settings.effectsValue(), LibraryEffects::fluid);
    EXPECT_EQ(settings.hotKeyValue(), LibraryHotKey::optionSpace);
    EXPECT_EQ(settings.startModeValue(), LibraryStartup::fullscreen);
    EXPECT_EQ(settings.sortValue(), LibrarySort::manual);
    EXPECT_EQ(settings.columns(), 7);
    EXPECT_EQ(settings.rows(), 5);
    EXPECT_TRUE(settings.clickToClose());
    EXPECT_EQ(settings.effectiveIconSize(), 62);

    harness.store->setValue("ambergrid.density", DefaultsValue{QStringLiteral("compact")});
    // The compact density lowers the default icon size from 62 to 48.
    EXPECT_EQ(settings.effectiveIconSize(), 48);
    harness.store->setValue("ambergrid.iconSize", DefaultsValue{qint64{-4}});
    // A negative stored size is ignored and the density's 48 stays, while 90 overrides it.
    EXPECT_EQ(settings.effectiveIconSize(), 48);
    harness.store->setValue("ambergrid.iconSize", DefaultsValue{qint64{90}});
    EXPECT_EQ(settings.effectiveIconSize(), 90);
    harness.store->setValue("ambergrid.sort", DefaultsValue{QStringLiteral("sideways")});
    // An unknown sort name falls back to manual.
    EXPECT_EQ(settings.sortValue(), LibrarySort::manual);

    // A change made elsewhere reaches the window's bindings.
    QSignalSpy hotKey(&settings, &WindowSettings::hotKeyChanged);
    // The value is written to the store directly, not through the settings object, yet the
    // settings object still emits once and the presentation takes the new hot key.
    harness.store->setValue("ambergrid.hotKey", DefaultsValue{QStringLiteral("off")});
    EXPECT_EQ(hotKey.count(), 1);
    EXPECT_EQ(harness.presentation.hotKey, "off") << "the hot key is registered again";
}

TEST(WindowStateMainThreadDeathTest, EntryPointsStopTheProgramOffTheMainThread) {
    // The threadsafe style runs the statement in a freshly started copy of the test binary, so the
    // death block begins with a single thread before it starts its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected output must name toast_state.cpp, the file whose check stops the program when
    // showToast is called from another thread.
    EXPECT_DEATH(
        {
            WindowHarness harness;
            AmbergridWindow& window = harness.make();
            std::thread([&] { window.toasts()->showToast("from elsewhere"); }).join();
        },
        "toast_state.cpp");
}

TEST(WindowStateTiles, RandomListsReplayedFromTheSignalsGiveTheTarget) {
    ensureApplication();
    TileListModel model([](const LayoutItem& item) {
        return TileListModel::TileText{
            .name = QString::fromStdString(item.payload), .path = {}, .previewPaths = {}};
    });
    // The Fatal tester checks each change signal against the model's rows and aborts on the first
    // inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A shadow list that follows only the signals, as a view does.
    std::vector<QString> shadow;
    // New keys are read from the model at the inserted rows, so the shadow holds what a view would
    // see.
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                shadow.insert(shadow.begin() + row,
                              model.data(model.index(row), TileListModel::KeyRole).toString());
        });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) {
                         shadow.erase(shadow.begin() + first, shadow.begin() + last + 1);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                     [&](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                         // Qt counts the destination row before the move, so a row moved down
                         // lands one row earlier once it is erased. Moving row 0 to 3 in a, b, c
                         // erases a and inserts it at 2, giving b, c, a. Only the row at from is
                         // moved, so every move must be of a single row.
                         const QString moved = shadow[static_cast<std::size_t>(from)];
                         shadow.erase(shadow.begin() + from);
                         shadow.insert(shadow.begin() + (to > from ? to - 1 : to), moved);
                     });
    // A fixed seed makes every run produce the same 300 lists.
    std::mt19937 random(20261209);
    for (int round = 0; round < 300; ++round) {
        std::vector<LayoutItem> target;
        for (int id = 0; id < 40; ++id) {
            // Each of the 40 ids is kept with a chance of 2 in 3 and the list is then shuffled, so
            // each round mixes removes, inserts and moves.
            if (random() % 3 != 0)
                target.push_back(LayoutItem::application("app" + std::to_string(id)));
        }
        std::shuffle(target.begin(), target.end(), random);
        model.setItems(target);
        // The model's own list must match the target, and so must the shadow, which is built only
        // from signals. A missed or misplaced signal shows up as a mismatch in the round that is
        // named.
        ASSERT_EQ(model.items(), target);
        ASSERT_EQ(shadow.size(), target.size());
        for (std::size_t row = 0; row < target.size(); ++row)
            ASSERT_EQ(shadow[row], itemKey(target[row])) << "round " << round;
    }
}
