pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zentri

// The title screens' placeholder while the title loads: poster, three text bars, a wide
// button bar, a heading bar and a few lines.
ColumnLayout {
    objectName: "detailShimmer"
    spacing: AppThemes.spacingLarge

    RowLayout {
        spacing: AppThemes.spacingLarge
        Shimmer { Layout.preferredWidth: 180; Layout.preferredHeight: 252; radiusValue: 12 }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: AppThemes.spacing
            Shimmer { Layout.fillWidth: true; Layout.maximumWidth: 320; Layout.preferredHeight: 28 }
            Shimmer { Layout.preferredWidth: 200; Layout.preferredHeight: 16 }
            Shimmer { Layout.preferredWidth: 140; Layout.preferredHeight: 16 }
        }
    }
    Shimmer { Layout.fillWidth: true; Layout.preferredHeight: 56; radiusValue: 12 }
    Shimmer { Layout.preferredWidth: 160; Layout.preferredHeight: 22 }
    Repeater {
        model: 4
        Shimmer { Layout.fillWidth: true; Layout.preferredHeight: 14 }
    }
}
