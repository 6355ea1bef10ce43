pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "IndicatorColors.js" as IndicatorColors
import "PageArt.js" as PageArt

// The eight DPI indicator colours, one swatch per stage, the current one highlighted. The mouse
// takes either RGB per stage (colour bar and R, G, B fields under the swatches) or, when its
// logo LED has a fixed palette, a palette id per stage (a row of the eight palette colours).
// From the keyboard: arrows move the current swatch, the bar and the palette row.
Item {
    id: group
    // Swatches at or beyond it are the stages the mouse does not have.
    property int maxStage: 8
    // Fixed-palette mode: swatches show their palette colour and the palette row replaces the
    // bar and the fields.
    property bool isCompat8Color: false
    property int currentIndex: 0
    // The fixed palette by id, and what the group shows before anything is read (eight
    // [r, g, b], eight ids): the sensor page's object publishes them. Set as the group is made.
    property var palette: []
    property var defaultColors: []
    property var defaultIds: []
    // Counts the changes of the stage model, for bindings that read it through get().
    property int revision: 0
    // The current swatch's colour changed by the bar, the fields or the palette row.
    signal clicked(int index)
    // false drops the fields' focus (before the page reads or sends the colours).
    signal setTextInputFocus(bool focus)

    width: 308
    height: isCompat8Color ? 38 + 6 + 40 : 38 + 6 + 24 + 6 + 20
    opacity: enabled ? 1.0 : 0.2

    onSetTextInputFocus: focus => {
        if (!focus) {
            fieldR.input.dropFocus();
            fieldG.input.dropFocus();
            fieldB.input.dropFocus();
        }
    }

    ListModel {
        id: stages
    }
    Component.onCompleted: {
        for (let i = 0; i < 8; ++i) {
            const c = defaultColors[i] || [0, 0, 0];
            stages.append({ clrR: c[0], clrG: c[1], clrB: c[2], color8_Id: defaultId(i) });
        }
        showCurrent();
    }
    readonly property alias stageModel: stages

    function defaultId(stage) {
        return isPaletteId(defaultIds[stage]) ? Number(defaultIds[stage]) : 0;
    }
    function isPaletteId(id) {
        return IndicatorColors.isPaletteId(palette, id);
    }
    function setCurIndex(index) {
        currentIndex = Math.max(0, Math.min(7, index));
    }
    function getCurIndex() {
        return currentIndex;
    }
    function isShown(index) {
        return index >= 0 && index < 8 && index < maxStage;
    }
    // Eight [r, g, b].
    function colors() {
        const out = [];
        for (let i = 0; i < 8; ++i) {
            const s = stages.get(i);
            out.push([s.clrR, s.clrG, s.clrB]);
        }
        return out;
    }
    function paletteIds() {
        const out = [];
        for (let i = 0; i < 8; ++i)
            out.push(stages.get(i).color8_Id);
        return out;
    }
    // Eight [r, g, b]; null leaves the colours as they are.
    function setColors(rgb8) {
        if (!rgb8 || rgb8.length !== 8)
            return;
        for (let i = 0; i < 8; ++i) {
            const c = IndicatorColors.clampRgb(rgb8[i]);
            stages.setProperty(i, "clrR", c[0]);
            stages.setProperty(i, "clrG", c[1]);
            stages.setProperty(i, "clrB", c[2]);
        }
        showCurrent();
    }
    // Eight palette ids; null leaves them as they are.
    function setPaletteIds(ids8) {
        if (!ids8 || ids8.length !== 8)
            return;
        for (let i = 0; i < 8; ++i)
            stages.setProperty(i, "color8_Id", isPaletteId(ids8[i]) ? Number(ids8[i]) : defaultId(i));
        ++revision;
    }
    function setCurrentRgb(r, g, b) {
        const c = IndicatorColors.clampRgb([r, g, b]);
        stages.setProperty(currentIndex, "clrR", c[0]);
        stages.setProperty(currentIndex, "clrG", c[1]);
        stages.setProperty(currentIndex, "clrB", c[2]);
        showCurrent();
        clicked(currentIndex);
    }
    function setCurrentPaletteId(id) {
        if (!isPaletteId(id))
            return;
        Backend.playSound(4);
        stages.setProperty(currentIndex, "color8_Id", Number(id));
        ++revision;
        clicked(currentIndex);
    }
    // The fields show the current swatch's RGB.
    function showCurrent() {
        const s = stages.get(currentIndex);
        if (!s)
            return;
        fieldR.input.inputValue = String(s.clrR);
        fieldG.input.inputValue = String(s.clrG);
        fieldB.input.inputValue = String(s.clrB);
    }
    function fieldsChanged() {
        const v = [parseInt(fieldR.input.inputValue, 10), parseInt(fieldG.input.inputValue, 10),
                   parseInt(fieldB.input.inputValue, 10)];
        const s = stages.get(currentIndex);
        const same = s.clrR === v[0] && s.clrG === v[1] && s.clrB === v[2];
        if (isNaN(v[0]) || isNaN(v[1]) || isNaN(v[2]) || same)
            return;
        setCurrentRgb(v[0], v[1], v[2]);
    }
    function moveCurrent(step) {
        for (let i = currentIndex + step; i >= 0 && i < 8; i += step) {
            if (isShown(i)) {
                Backend.playSound(4);
                setCurIndex(i);
                return;
            }
        }
    }
    onCurrentIndexChanged: showCurrent()

    // ---- the stage swatches ---------------------------------------------------------------
    Item {
        id: swatches
        objectName: "colorSwatches"
        width: 4 * 77
        height: 2 * 19
        activeFocusOnTab: true
        Keys.onLeftPressed: group.moveCurrent(-1)
        Keys.onRightPressed: group.moveCurrent(1)
        Keys.onUpPressed: group.moveCurrent(-4)
        Keys.onDownPressed: group.moveCurrent(4)

        Repeater {
            model: stages
            Item {
                id: cell
                required property int index
                required property int clrR
                required property int clrG
                required property int clrB
                required property int color8_Id
                readonly property bool shown: group.isShown(index)
                objectName: "colorSwatch" + index
                x: (index % 4) * 77
                y: Math.floor(index / 4) * 19
                width: 77
                height: 19
                enabled: shown
                opacity: shown ? 1.0 : 0.0
                Image {
                    anchors.fill: parent
                    source: Skin.path(cell.index === group.currentIndex || cellArea.containsMouse
                                      ? PageArt.images.colorCell_1.path
                                      : PageArt.images.colorCell_0.path)
                }
                readonly property var rgb: IndicatorColors.swatchRgb(group.palette,
                    group.isCompat8Color, [clrR, clrG, clrB], color8_Id)
                Rectangle {
                    objectName: "colorSwatchBar" + cell.index
                    x: 6
                    width: 65
                    height: 6
                    anchors.verticalCenter: parent.verticalCenter
                    color: Qt.rgba(cell.rgb[0] / 255, cell.rgb[1] / 255, cell.rgb[2] / 255, 1)
                    Image {
                        anchors.fill: parent
                        source: Skin.path(PageArt.images.colorBarGloss.path)
                    }
                }
                MouseArea {
                    id: cellArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        Backend.playSound(4);
                        group.setCurIndex(cell.index);
                    }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            visible: swatches.activeFocus
            color: "transparent"
            border.color: Skin.color
            radius: 2
        }
    }

    // ---- RGB mode: colour bar and fields --------------------------------------------------
    ColorBar {
        id: bar
        objectName: "indicatorColorBar"
        visible: !group.isCompat8Color
        y: swatches.height + 6
        width: 200
        onColorPicked: (r, g, b) => group.setCurrentRgb(r, g, b)
    }
    Row {
        visible: !group.isCompat8Color
        y: bar.y + bar.height + 6
        spacing: 16
        ValueRow {
            id: fieldR
            label: "R "
            inputName: "indicatorR"
            onValueChange: group.fieldsChanged()
        }
        ValueRow {
            id: fieldG
            label: "G "
            inputName: "indicatorG"
            onValueChange: group.fieldsChanged()
        }
        ValueRow {
            id: fieldB
            label: "B "
            inputName: "indicatorB"
            onValueChange: group.fieldsChanged()
        }
    }

    // ---- fixed-palette mode: the palette row ----------------------------------------------
    Row {
        id: paletteRow
        objectName: "paletteRow"
        visible: group.isCompat8Color
        y: swatches.height + 6
        activeFocusOnTab: visible
        // The current stage's palette id (revision: ListModel.get() is not a binding).
        readonly property int currentId: {
            const s = group.revision >= 0 && stages.count > group.currentIndex
                      ? stages.get(group.currentIndex) : null;
            return s ? s.color8_Id : -1;
        }
        Keys.onLeftPressed: group.setCurrentPaletteId(Math.max(0, currentId - 1))
        Keys.onRightPressed: group.setCurrentPaletteId(Math.min(7, currentId + 1))
        Repeater {
            model: group.palette.length
            Item {
                id: paletteCell
                required property int index
                objectName: "paletteCell" + index
                width: 30
                height: 40
                readonly property var rgb: IndicatorColors.paletteRgb(group.palette, index)
                Image {
                    anchors.fill: parent
                    source: Skin.path(paletteArea.containsMouse
                                      || paletteRow.currentId === paletteCell.index
                                      ? PageArt.images.paletteCell_1.path
                                      : PageArt.images.paletteCell_0.path)
                }
                Rectangle {
                    x: 5
                    y: 5
                    width: 20
                    height: 20
                    color: Qt.rgba(paletteCell.rgb[0] / 255, paletteCell.rgb[1] / 255,
                                   paletteCell.rgb[2] / 255, 1)
                    Image {
                        anchors.fill: parent
                        source: Skin.path(PageArt.images.paletteSwatchGloss.path)
                    }
                }
                MouseArea {
                    id: paletteArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: group.setCurrentPaletteId(paletteCell.index)
                }
            }
        }
    }
    Rectangle {
        x: paletteRow.x - 2
        y: paletteRow.y - 2
        width: paletteRow.width + 4
        height: paletteRow.height + 4
        visible: paletteRow.activeFocus
        color: "transparent"
        border.color: Skin.color
        radius: 2
    }
}
