import QtQuick

// The signed-in user's recently watched movies row. Until that list exists it takes no space;
// the browse screen already keeps its place in the row order.
Item {
    implicitHeight: 0
}
