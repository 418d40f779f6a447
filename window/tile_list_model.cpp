/*
 * Keeps the visible tiles in two parallel vectors, items_ and texts_, which always have the same
 * length and order; texts_ caches Describe's output for each item. data() answers each role from
 * the matching row of both vectors. setItems turns a new list into incremental model changes in
 * three passes: removals, then moves and inserts slot by slot, then a text refresh. Each step is
 * bracketed by the matching begin/end calls. indexOfKey maps a key text back to its current row.
 */
#include "window/tile_list_model.h"

#include "platform/main_thread.h"
#include "window/item_keys.h"
#include "window/tile_enums.h"
#include "window/tile_id.h"

#include <algorithm>

namespace orbitdeck {

namespace {

bool sameText(const TileListModel::TileText& a, const TileListModel::TileText& b) {
    return a.name == b.name && a.path == b.path && a.previewPaths == b.previewPaths;
}

} // namespace

TileListModel::TileListModel(Describe describe, QObject* parent)
    : QAbstractListModel(parent)
    , describe_(std::move(describe)) {}

int TileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TileListModel::data(const QModelIndex& index, int role) const {
    // An invalid or out-of-range index gets an empty QVariant instead of reaching the vectors.
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const LayoutItem& item = items_[row];
    const TileText& text = texts_[row];
    switch (role) {
    case KeyRole:
        return itemKey(item);
    case KindRole:
        return QVariant::fromValue(tileKind(item.kind));
    case ItemIDRole:
        return QString::fromStdString(item.payload);
    case NameRole:
    // The display role shares the name, so plain views show the same text as the name role.
    case Qt::DisplayRole:
        return text.name;
    case PathRole:
        return text.path;
    case PreviewPathsRole:
        return text.previewPaths;
    case TileRole:
        return QVariant::fromValue(TileId(item));
    default:
        return {};
    }
}

QHash<int, QByteArray> TileListModel::roleNames() const {
    return {{KeyRole, "key"},   {KindRole, "kind"}, {ItemIDRole, "itemId"},
            {NameRole, "name"}, {PathRole, "path"}, {PreviewPathsRole, "previewPaths"},
            {TileRole, "tile"}};
}

void TileListModel::setItems(const std::vector<LayoutItem>& items) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const int before = count();
    const std::unordered_set<LayoutItem> wanted(items.begin(), items.end());

    // Removes in contiguous runs, from the end so the rows ahead keep their numbers.
    for (int last = count() - 1; last >= 0; --last) {
        if (wanted.contains(items_[static_cast<std::size_t>(last)]))
            continue;
        int first = last;
        while (first > 0 && !wanted.contains(items_[static_cast<std::size_t>(first - 1)]))
            --first;
        beginRemoveRows({}, first, last);
        items_.erase(items_.begin() + first, items_.begin() + last + 1);
        texts_.erase(texts_.begin() + first, texts_.begin() + last + 1);
        endRemoveRows();
        last = first;
    }

    // Then every slot in turn: the right item moved up from further down, or a run of new
    // items inserted.
    const std::unordered_set<LayoutItem> present(items_.begin(), items_.end());
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        if (slot < items_.size() && items_[slot] == items[slot])
            continue;
        const int to = static_cast<int>(slot);
        if (present.contains(items[slot])) {
            // The search starts at slot because every row before slot already matches the new
            // list. Example: with [A,C,B] and new [A,B,C], slot 1 finds B at 2 and moves it up,
            // giving [A,B,C].
            const auto found = std::find(items_.begin() + static_cast<std::ptrdiff_t>(slot),
                                         items_.end(), items[slot]);
            const int from = static_cast<int>(found - items_.begin());
            beginMoveRows({}, from, from, {}, to);
            // Rotating moves the element at from to position to and shifts rows to..from-1 down by
            // one, mirroring the single-row move just announced.
            std::rotate(items_.begin() + to, items_.begin() + from, items_.begin() + from + 1);
            std::rotate(texts_.begin() + to, texts_.begin() + from, texts_.begin() + from + 1);
            endMoveRows();
            continue;
        }
        std::size_t end = slot + 1;
        // Collects the whole run of consecutive new items so they go in with one insert. Example:
        // with [A] and new [A,X,Y], rows 1..2 are inserted together.
        while (end < items.size() && !present.contains(items[end]))
            ++end;
        std::vector<TileText> texts;
        for (std::size_t index = slot; index < end; ++index)
            texts.push_back(describe_(items[index]));
        beginInsertRows({}, to, static_cast<int>(end) - 1);
        items_.insert(items_.begin() + to, items.begin() + static_cast<std::ptrdiff_t>(slot),
                      items.begin() + static_cast<std::ptrdiff_t>(end));
        texts_.insert(texts_.begin() + to, std::make_move_iterator(texts.begin()),
                      std::make_move_iterator(texts.end()));
        endInsertRows();
        // The loop's ++slot then lands just past the inserted run.
        slot = end - 1;
    }

    // Names and folder contents may change without the item moving.
    for (std::size_t row = 0; row < items_.size(); ++row) {
        // Describe runs again for every row, so a changed name or folder preview is caught even
        // when the row did not move.
        TileText text = describe_(items_[row]);
        if (sameText(text, texts_[row]))
            continue;
        texts_[row] = std::move(text);
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed);
    }
    // Counts are compared only at the end, so removing one tile and adding another emits no
    // countChanged.
    if (before != count())
        emit countChanged();
}

int TileListModel::indexOfKey(const QString& key) const {
    // A key that names no item, or one that is not in the list, gives -1.
    const std::optional<LayoutItem> item = itemFromKey(key);
    if (!item)
        return -1;
    const auto found = std::find(items_.begin(), items_.end(), *item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

} // namespace orbitdeck
