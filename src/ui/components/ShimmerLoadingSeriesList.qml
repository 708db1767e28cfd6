import QtQuick
import Zentri

// The loading shape of a series row (the same as a movie row's).
ShimmerLoadingList {}
