import QtQuick
import ".."

// Eleven positions (0..10): eleven fillers 28 wide, 2 apart; position p fills fillers 0..p.
FillerSlider {
    fillerCount: 11
    fillerWidth: 28
    pitch: 30
    fillFromZero: true
    position: 5
    sourceBase: Skin.sourceSlider_11_BASE
    sourceFilled: Skin.sourceSlider_11_FILLER_1
    sourceEmpty: Skin.sourceSlider_11_FILLER_0
}
