// TableView: cell layout along the list, the live window of cells, reuse and taps.
#include "eng/TableView.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"

namespace eng {

// Lays the data source's cells end to end along one axis and keeps cell objects only for those
// that overlap the view. reloadData measures every cell into sizes_ and adds the lengths up in
// starts_. On each scroll notice updateCells searches those sums for the visible index range,
// moves cells outside it from live_ to pool_, and asks the data source for the missing ones, which
// may take a pooled cell through dequeueCell. A tap is noted when the touch begins and reported
// when it ends on the same cell. create returns null if init fails.
RefPtr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    auto table = make<TableView>();
    if (!table->init(source, viewSize)) return nullptr;
    return table;
}

TableView::TableView() { ScrollView::setDirection(ScrollDirection::Vertical); }

TableView::~TableView() = default;

bool TableView::init(TableViewDataSource* source, Size viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    dataSource_ = source;
    if (dataSource_) reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // Clearing loaded_ makes reloadData jump to the start of the list; the old offset would point
    // at other cells once the order is turned round.
    if (loaded_) {
        loaded_ = false;
        reloadData();
    }
}

void TableView::setDirection(ScrollDirection d) {
    if (d == direction()) return;
    ScrollView::setDirection(d);
    if (loaded_) {
        loaded_ = false;
        reloadData();
    }
}

// ---------------------------------------------------------------- layout

void TableView::reloadData() {
    // updateCells sets this flag while it calls the data source. A reload at that point would
    // empty live_ and rebuild starts_ under its running loop.
    if (updating_) {
        log("TableView: reloadData while cells are being made is ignored");
        return;
    }
    RefPtr<Node> keep(this);
    recycleAll();
    tapIndex_ = TableViewCell::kNoIndex;
    count_ = dataSource_ ? dataSource_->cellCount(*this) : 0;
    if (count_ < 0) {
        logf("TableView: cell count %d is negative; showing no cells", count_);
        count_ = 0;
    }
    const bool vertical = isVerticalLayout();
    sizes_.assign(static_cast<size_t>(count_), Size());
    // One entry more than there are cells: cell i runs from starts_[i] to starts_[i + 1]. Lengths
    // 10, 20 and 30 give 0, 10, 30, 60.
    starts_.assign(static_cast<size_t>(count_) + 1, 0.0f);
    int badSizes = 0;
    for (int i = 0; i < count_; ++i) {
        Size s = dataSource_->cellSize(*this, i);
        // A negative or non-finite length would break the rising order of starts_ that the binary
        // searches need. The cell keeps its index but takes no room, and only the first bad one is
        // logged.
        if (!std::isfinite(s.width) || !std::isfinite(s.height) || s.width < 0 || s.height < 0) {
            if (badSizes++ == 0)
                logf("TableView: cell %d has a bad size %g x %g; it is left out", i, static_cast<double>(s.width),
                     static_cast<double>(s.height));
            s = Size();
        }
        sizes_[static_cast<size_t>(i)] = s;
        starts_[static_cast<size_t>(i) + 1] = starts_[static_cast<size_t>(i)] + (vertical ? s.height : s.width);
    }
    Size view = viewSize();
    setContentSize(vertical ? Size(view.width, totalLength()) : Size(totalLength(), view.height));
    if (dataSource_ && !loaded_) {
        loaded_ = true;
        // The top for a vertical list, the left end for a horizontal one.
        setContentOffset({maxContainerOffset().x, minContainerOffset().y}, false);
    } else {
        // Later reloads keep the scroll position, pulled back into range in case the list became
        // shorter.
        setContentOffset(clampOffset(contentOffset()), false);
    }
}

Rect TableView::cellRect(int index) const {
    if (index < 0 || index >= count_) return {};
    const size_t i = static_cast<size_t>(index);
    const Size s = sizes_[i];
    if (!isVerticalLayout()) return Rect({starts_[i], 0}, s);
    // Index 0 sits at the top, where y is largest. With lengths 10, 20 and 30, cell 0 covers y 50
    // to 60 and cell 2 covers y 0 to 30.
    if (fillOrder_ == VerticalFillOrder::TopDown) return Rect({0, totalLength() - starts_[i + 1]}, s);
    return Rect({0, starts_[i]}, s);
}

int TableView::indexAt(Vec2 p) const {
    if (count_ == 0) return TableViewCell::kNoIndex;
    float along = p.x;
    if (isVerticalLayout()) along = fillOrder_ == VerticalFillOrder::TopDown ? totalLength() - p.y : p.y;
    if (along < 0 || along > totalLength()) return TableViewCell::kNoIndex;
    // The first start beyond the point belongs to the next cell, so step back one: with starts 0,
    // 10, 30, 60 a distance of 10 gives index 1. A distance of exactly 60 would give 3, hence the
    // clamp below.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), along);
    int index = static_cast<int>(it - starts_.begin()) - 1;
    index = std::min(std::max(index, 0), count_ - 1);
    // The search looked along the list only; this also rejects a point beside a cell that is
    // narrower than the list.
    return cellRect(index).contains(p) ? index : TableViewCell::kNoIndex;
}

// ---------------------------------------------------------------- live cells

void TableView::onScrolled() { updateCells(); }

void TableView::updateCells() {
    if (updating_ || !container()) return;
    updating_ = true;
    RefPtr<Node> keep(this);
    // The part of the list inside the view, as distances from the list's start.
    const Vec2 offset = contentOffset();
    const Size view = viewSize();
    float low, high;
    if (isVerticalLayout()) {
        const float sy = container()->scaleY() > 0 ? container()->scaleY() : 1;
        // At scale 1, a view height of 100 and an offset of -50 show y 50 to 150. In a top-down
        // list 400 long, that is the distance 250 to 350 from the start.
        const float bottom = -offset.y / sy, top = (view.height - offset.y) / sy;
        low = fillOrder_ == VerticalFillOrder::TopDown ? totalLength() - top : bottom;
        high = fillOrder_ == VerticalFillOrder::TopDown ? totalLength() - bottom : top;
    } else {
        const float sx = container()->scaleX() > 0 ? container()->scaleX() : 1;
        low = -offset.x / sx;
        high = (view.width - offset.x) / sx;
    }
    // This is an empty range: with no cells, the loops below recycle whatever is live and make
    // nothing.
    int first = 0, last = -1;
    if (count_ > 0) {
        // first is the first cell that ends after low, and last is the last one that starts before
        // high, so merely touching an edge does not count. With starts 0, 10, 30, 60 and a window
        // of 10 to 30, both are 1.
        first = static_cast<int>(std::upper_bound(starts_.begin() + 1, starts_.end(), low) - (starts_.begin() + 1));
        last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end() - 1, high) - starts_.begin()) - 1;
    }
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->first < first || it->first > last) {
            // The copy keeps the cell alive once its map entry is erased. Recycling comes before
            // the loop below so that dequeueCell can hand these cells out again.
            RefPtr<TableViewCell> cell = it->second;
            it = live_.erase(it);
            recycle(cell);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last && dataSource_; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (starts_[k + 1] <= starts_[k] || live_.count(i)) continue;  // no extent, or already shown
        RefPtr<TableViewCell> cell = dataSource_->cellAtIndex(*this, i);
        if (!cell) {
            logf("TableView: the data source gave no cell for index %d", i);
            continue;
        }
        // One node cannot stand in two places, so a cell that is still live at another index is
        // refused and index i stays empty.
        auto shown = live_.find(cell->index());
        if (shown != live_.end() && shown->second == cell) {
            logf("TableView: the cell for index %d is already shown at index %d", i, cell->index());
            continue;
        }
        // The data source may return a cell that is still in the pool; left there, it could be
        // handed out a second time.
        pool_.erase(std::remove(pool_.begin(), pool_.end(), cell), pool_.end());
        const Rect r = cellRect(i);
        cell->setIndex(i);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(r.origin);
        cell->setContentSize(r.size);
        if (cell->parent() != container()) container()->addChild(cell);
        live_[i] = cell;
    }
    updating_ = false;
}

void TableView::recycle(const RefPtr<TableViewCell>& cell) {
    if (cell->parent()) cell->removeFromParent(true);
    // With its index cleared, a pooled cell is not mistaken for a shown one by the check in
    // updateCells.
    cell->reset();
    pool_.push_back(cell);
}

void TableView::recycleAll() {
    auto cells = std::move(live_);
    live_.clear();
    for (auto& kv : cells) recycle(kv.second);
}

// Gives the most recently recycled cell, or null when the pool is empty and the data source has to
// make one.
RefPtr<TableViewCell> TableView::dequeueCell() {
    if (pool_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = pool_.back();
    pool_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAt(int index) const {
    auto it = live_.find(index);
    return it == live_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- taps

bool TableView::onTouchBegan(Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    tapIndex_ = TableViewCell::kNoIndex;
    // Only a lone touch can become a tap; a second finger clears the candidate.
    if (trackedTouches_.size() == 1) {
        tapIndex_ = indexAt(container()->convertToNodeSpace(touch.location));
        tapTouchId_ = touch.id;
    }
    return true;
}

void TableView::onTouchEnded(Touch& touch) {
    RefPtr<Node> keep(this);  // the delegate may remove the table
    const int index = tapIndex_;
    // Judged before the base class handles the end, because it reads the tracked touches and the
    // moved flag as they stand now.
    const bool tap = index != TableViewCell::kNoIndex && touch.id == tapTouchId_ && trackedTouches_.size() == 1 &&
                     trackedTouch(touch.id) && !touchMoved_ && touch.location.distance(touch.startLocation) < kTapSlop;
    tapIndex_ = TableViewCell::kNoIndex;
    ScrollView::onTouchEnded(touch);
    if (!tap || indexAt(container()->convertToNodeSpace(touch.location)) != index) return;
    RefPtr<TableViewCell> cell(cellAt(index));
    if (cell && tableDelegate_) tableDelegate_->cellTouched(*this, *cell);
}

void TableView::onTouchCancelled(Touch& touch) {
    tapIndex_ = TableViewCell::kNoIndex;
    ScrollView::onTouchCancelled(touch);
}

}  // namespace eng
