pragma ComponentBehavior: Bound
import QtQuick
import ".."
import "PageArt.js" as PageArt

// The sensor page (page 3 of the mouse item): report rate and the desktop's pointer settings on
// the left, the DPI stages and their indicator colours on the right. DPI stages and colours go
// to the mouse the moment they change; rate, pointer settings and the current stage with Apply.
PageBase {
    id: page

    // The mouse item (Main_X7); other pages through main_X7.page(index).
    property var main_X7: null

    // The page's settings in units (Backend.sensor()); the page shows them and hands back what
    // the user chose. Null without a backend: the page then shows its defaults.
    property var sensor: Backend.sensor()
    // What the mouse reported at start: 0..3, -1 unknown.
    property int sensorType: -1
    // The indicator takes palette ids instead of RGB.
    property bool indicatorTakesPaletteIds: false
    // How many DPI stages the mouse has.
    property int dpiMAXStage: 8

    readonly property alias pollingRate: pollingRate
    readonly property alias cursorSpeed: cursorSpeed
    readonly property alias scrollSpeed: scrollSpeed
    readonly property alias doubleClickSpeed: doubleClickSpeed
    readonly property alias dpiGroup: dpiGroup
    readonly property alias colorGroup: colorGroup

    // What Apply sends differs from what was last sent or kept (the DPI stages and colours go
    // out at once and never wait).
    readonly property bool pending: page.sensor !== null
                                    && (page.rates[pollingRate.currentIndex] !== page.sensor.rateHz
                                        || cursorSpeed.position !== page.sensor.cursorSpeed
                                        || scrollSpeed.position !== page.sensor.scrollLines
                                        || doubleClickSpeed.position !== page.sensor.doubleClickSpeed
                                        || dpiGroup.currentIndex !== page.sensor.currentStage)
    // The report rates in Hz, in the order of the rate buttons.
    readonly property var rates: page.sensor ? Array.from(page.sensor.rates) : []

    function initUI() {
        sensor = Backend.sensor();
        if (!sensor)
            return;
        sensor.refresh();
        sensorType = sensor.sensorType;
        indicatorTakesPaletteIds = sensor.indicatorUsesPalette;
        dpiMAXStage = sensor.stageCount;
        const choices = Array.from(sensor.dpiChoices);
        dpiGroup.menuCounter = choices.length;
        dpiGroup.valueForMenuIndex = choices;
        show();
        colorGroup.setColors(sensor.stageColors);
        colorGroup.setPaletteIds(sensor.stageColorIds);
        colorGroup.setCurIndex(dpiGroup.currentIndex);
    }
    // The object's settings on the controls.
    function show() {
        pollingRate.setCurIndex(Math.max(0, rates.indexOf(sensor.rateHz)));
        cursorSpeed.setCurIndex(sensor.cursorSpeed);
        scrollSpeed.setCurIndex(sensor.scrollLines);
        doubleClickSpeed.setCurIndex(sensor.doubleClickSpeed);
        dpiGroup.valueForIndex = Array.from(sensor.dpi);
        dpiGroup.setCurIndex(sensor.currentStage);
    }
    // "ALL SAVE" and the page's Apply: what the page holds but has not sent yet.
    function pageApply() {
        colorGroup.setTextInputFocus(false);
        if (sensor)
            sensor.apply(rates[pollingRate.currentIndex], cursorSpeed.position,
                         scrollSpeed.position, doubleClickSpeed.position, dpiGroup.currentIndex);
    }
    // ALL SAVE: what Apply keeps, without sending; the profile then goes out whole, with its
    // DPI stages and colours.
    function pageStore() {
        colorGroup.setTextInputFocus(false);
        if (sensor)
            sensor.store(rates[pollingRate.currentIndex], cursorSpeed.position,
                         scrollSpeed.position, doubleClickSpeed.position, dpiGroup.currentIndex);
    }
    // "ALL RESET" and the page's Default: the factory values on the page; the DPI stages and
    // the colours reach the mouse at once, the rest with Apply.
    function pageReset() {
        colorGroup.setTextInputFocus(false);
        if (!sensor)
            return;
        sensor.loadFactory();
        show();
        colorGroup.setColors(sensor.stageColors);
        colorGroup.setPaletteIds(sensor.stageColorIds);
        colorGroup.setCurIndex(dpiGroup.currentIndex);
        sendDpiSet();
        sendColors();
    }

    function sendDpiSet() {
        if (sensor)
            sensor.sendStages(dpiGroup.valueForIndex);
    }
    function sendColors() {
        if (sensor)
            sensor.sendIndicatorColors(colorGroup.colors(), colorGroup.paletteIds());
    }
    function apply() {
        Backend.protect(1600);
        Backend.sendConfirmed(() => pageApply());
    }
    function reset() {
        Backend.protect(800);
        pageReset();
    }

    Image {
        anchors.fill: parent
        source: Skin.path(PageArt.images.sensorBackground.path)
    }

    // ---- left column: report rate and pointer settings ------------------------------------
    Column {
        x: 14
        y: 44
        spacing: 10
        PageSection {
            objectName: "section_POLLING_RATE"
            label: Skin.text(Strings.POLLING_RATE)
            height: 58
            ButtonGroup_4 {
                id: pollingRate
                objectName: "pollingRate"
                x: 13
                valueForIndex: page.rates.length === 4 ? page.rates.map(hz => hz + " Hz")
                                                       : ["", "", "", ""]
                currentIndex: 2
            }
        }
        PageSection {
            objectName: "section_CURSOR_SPEED"
            label: Skin.text(Strings.CURSOR_SPEED)
            height: 50
            Slider_11 {
                id: cursorSpeed
                objectName: "cursorSpeed"
                x: 6
                y: 4
                position: 5
            }
        }
        PageSection {
            objectName: "section_VERTICAL_SCROLL_SPEED"
            label: Skin.text(Strings.VERTICAL_SCROLL_SPEED)
            height: 50
            Slider_11 {
                id: scrollSpeed
                objectName: "scrollSpeed"
                x: 6
                y: 4
                position: 2
            }
        }
        PageSection {
            objectName: "section_DOUBLE_CLICK_SPEED"
            label: Skin.text(Strings.DOUBLE_CLICK_SPEED)
            height: 50
            Slider_11 {
                id: doubleClickSpeed
                objectName: "doubleClickSpeed"
                x: 6
                y: 4
                position: 5
            }
        }
    }

    // ---- right column: DPI stages and indicator colours -----------------------------------
    PageSection {
        objectName: "section_DPI_LEVEL"
        id: dpiSection
        x: 376
        y: 44
        height: 78
        // The stage menu opens over the colour section.
        z: 2
        label: Skin.text(Strings.DPI_LEVEL)
        ButtonGroupPro_8 {
            id: dpiGroup
            objectName: "dpiGroup"
            x: 13
            maxStage: page.dpiMAXStage
            // The profile menu lies right of the page.
            menuMaxRight: width
            currentIndex: 1
            onClicked: index => colorGroup.setCurIndex(index)
            onValueChanged: (index, value) => {
                // A stage turned off cannot stay current.
                if (page.sensor)
                    dpiGroup.setCurIndex(page.sensor.stageAfter(dpiGroup.currentIndex,
                                                                dpiGroup.valueForIndex));
                colorGroup.setCurIndex(dpiGroup.currentIndex);
                page.sendDpiSet();
            }
        }
    }
    PageSection {
        objectName: "section_DPI_INDICATOR_LED"
        id: colorSection
        x: 376
        y: dpiSection.y + dpiSection.height + 10
        height: 24 + colorGroup.height + 12
        label: Skin.text(Strings.DPI_INDICATOR_LED)
        ColorGroup_8 {
            id: colorGroup
            objectName: "colorGroup"
            x: 16
            maxStage: page.dpiMAXStage
            isCompat8Color: page.indicatorTakesPaletteIds
            palette: page.sensor ? Array.from(page.sensor.indicatorPalette) : []
            defaultColors: page.sensor ? Array.from(page.sensor.defaultStageColors) : []
            defaultIds: page.sensor ? Array.from(page.sensor.defaultStageColorIds) : []
            onClicked: page.sendColors()
        }
    }

    PendingMark {
        objectName: "sensorPending"
        anchors.right: sensorApplyFrame.right
        anchors.bottom: sensorApplyFrame.top
        pending: page.pending
    }
    Item {
        id: sensorApplyFrame
        x: colorSection.x + colorSection.width - width
        y: 330
        width: 92
        height: 40
        Image {
            anchors.fill: parent
            source: Skin.sourceFram_2btn
        }
        Button_2state {
            objectName: "sensorResetButton"
            x: 8
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceReset_0
            source1: Skin.sourceReset_1
            hoverText: Skin.text(Strings.DEFAULT)
            captionBounds: page
            onClicked: page.reset()
        }
        Button_2state {
            objectName: "sensorApplyButton"
            x: 52
            y: 4
            width: 32
            height: 32
            source0: Skin.sourceApply_0
            source1: Skin.sourceApply_1
            hoverText: Skin.text(Strings.APPLY)
            captionBounds: page
            onClicked: page.apply()
        }
    }

    // Enter applies from any control that does not take it itself.
    Keys.onReturnPressed: apply()
    Keys.onEnterPressed: apply()
}
