#include "match/table/TableMarks.h"

namespace banked::match {

TableMarks TableMarks::Of(const core::DeskInfo& desk) {
    TableMarks m;
    m.left = desk.left;
    m.right = desk.right;
    m.bottom = desk.bottom;
    m.top = desk.top;
    // From the centre, so that both marks sit a whole quarter-length from it on a table whose
    // length is odd.
    const long long centreY = (static_cast<long long>(desk.top) + desk.bottom) / 2;
    const long long quarter = (static_cast<long long>(desk.top) - desk.bottom) / 4;
    m.headStringY = static_cast<int>(centreY - quarter);
    m.footSpotX = static_cast<int>((static_cast<long long>(desk.left) + desk.right) / 2);
    m.footSpotY = static_cast<int>(centreY + quarter);
    return m;
}

}  // namespace banked::match
