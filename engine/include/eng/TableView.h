// A table view: a scroll view whose container holds a list of cells that a data source supplies.
// Only the cells in view are alive as children; the others wait in a reuse pool. A tap on a cell
// (no drag) is reported to the delegate. Builds on ScrollView and TableViewCell.
#pragma once

#include <map>
#include <vector>

#include "eng/ScrollView.h"
#include "eng/TableViewCell.h"

namespace eng {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int cellCount(TableView& table) = 0;
    // The size of the cell at index; by default every cell has uniformCellSize().
    virtual Size cellSize(TableView& table, int index) {
        (void)index;
        return uniformCellSize(table);
    }
    virtual Size uniformCellSize(TableView& table) {
        (void)table;
        return {};
    }
    // The cell to show at index: one from table.dequeueCell() when there is one, else a new one.
    virtual RefPtr<TableViewCell> cellAtIndex(TableView& table, int index) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void cellTouched(TableView& table, TableViewCell& cell) {
        (void)table;
        (void)cell;
    }
};

// Where index 0 sits in a vertical table.
enum class VerticalFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    // A touch that travels further than this (design points) is not a tap.
    static constexpr float kTapSlop = 8;

    // A vertical, bottom-up table, loaded at once when the source is given.
    static RefPtr<TableView> create(TableViewDataSource* source, Size viewSize);
    TableView();
    ~TableView() override;
    // For subclasses built with make<>(); false (and a log line) for a bad view size.
    bool init(TableViewDataSource* source, Size viewSize);

    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }  // not owned
    TableViewDelegate* delegate() const { return tableDelegate_; }
    void setDelegate(TableViewDelegate* d);  // not owned; also hears the scroll view's calls

    VerticalFillOrder verticalFillOrder() const { return fillOrder_; }
    // Changing the order or the direction lays the table out again from its start.
    void setVerticalFillOrder(VerticalFillOrder order);
    void setDirection(ScrollDirection d) override;

    // Asks the data source again for everything. The first load (and one after a change of
    // order or direction) shows the start of the list: its top when vertical, its left end when
    // horizontal; later loads keep the offset, moved back within the new bounds.
    void reloadData();
    // A cell put aside for reuse, or null when none waits.
    RefPtr<TableViewCell> dequeueCell();
    // The live cell at index, or null when that cell is out of view.
    TableViewCell* cellAt(int index) const;
    int cellCount() const { return count_; }
    // Where the cell at index sits in the container (its size is the data source's).
    Rect cellRect(int index) const;
    // The index of the cell under a point of the container, or TableViewCell::kNoIndex.
    int indexAt(Vec2 containerPoint) const;

    bool onTouchBegan(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

protected:
    void onScrolled() override;

private:
    bool isVerticalLayout() const { return direction() != ScrollDirection::Horizontal; }
    void updateCells();
    void recycle(const RefPtr<TableViewCell>& cell);
    void recycleAll();
    float totalLength() const { return starts_.empty() ? 0 : starts_.back(); }

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    int count_ = 0;
    std::vector<Size> sizes_;
    std::vector<float> starts_;  // distance of each cell from the list's start; count_ + 1 entries
    std::map<int, RefPtr<TableViewCell>> live_;  // index -> cell in the container
    std::vector<RefPtr<TableViewCell>> pool_;    // cells out of view, waiting for reuse
    bool loaded_ = false;
    bool updating_ = false;
    int tapIndex_ = TableViewCell::kNoIndex;  // the cell under a touch that may become a tap
    int tapTouchId_ = 0;
};

}  // namespace eng
