import QtQuick

// Eight positions (0..7): seven fillers 20 wide overlapping by 1; position p fills the first p.
FillerSlider {
    fillerCount: 7
    fillerWidth: 20
    pitch: 19
    fillFromZero: false
    position: 7
    sourceBase: sourceSlider_BASE
    sourceFilled: sourceSlider_FILLER_1
    sourceEmpty: sourceSlider_FILLER_0
}
