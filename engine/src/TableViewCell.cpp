// TableViewCell: creation and the reset before reuse.
#include "eng/TableViewCell.h"

namespace eng {

RefPtr<TableViewCell> TableViewCell::create() { return make<TableViewCell>(); }

TableViewCell::TableViewCell() = default;

void TableViewCell::reset() { index_ = kNoIndex; }

}  // namespace eng
