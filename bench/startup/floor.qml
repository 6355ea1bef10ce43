import QtQuick

// The floor's whole scene: one picture filling the window (bench_floor sets its source).
Image {
    width: 1000
    height: 600
}
