// One row (or column) of a table view: a plain node that the table places, hides and hands
// back for reuse. Builds on Node only.
#pragma once

#include "eng/Node.h"

namespace eng {

class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static RefPtr<TableViewCell> create();
    TableViewCell();

    // The index the cell shows while the table holds it, kNoIndex while it waits for reuse.
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    // Called when the table puts the cell aside for reuse; clears the index.
    virtual void reset();

private:
    int index_ = kNoIndex;
};

}  // namespace eng
