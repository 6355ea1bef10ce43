import QtQuick
import ".."

// Eight positions (0..7): seven fillers 20 wide overlapping by 1; position p fills the first p.
FillerSlider {
    fillerCount: 7
    fillerWidth: 20
    pitch: 19
    fillFromZero: false
    position: 7
    sourceBase: Skin.sourceSlider_BASE
    sourceFilled: Skin.sourceSlider_FILLER_1
    sourceEmpty: Skin.sourceSlider_FILLER_0
}
