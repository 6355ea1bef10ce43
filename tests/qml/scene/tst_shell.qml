import QtQuick
import QtTest

TestCase {
    id: test
    name: "Shell"
    when: windowShown
    width: 1000
    height: 600

    property var scene: null

    function init() {
        ui_View.reset();
        ui_Ctl.reset();
        const component = Qt.createComponent("qrc:/modules/qml/main.qml");
        compare(component.status, Component.Ready, component.errorString());
        scene = createTemporaryObject(component, test, { animation_speed: 10 });
        verify(scene);
    }

    function test_loads() {
        scene.initUI();
        scene.run();
        verify(scene.visible);
    }
}
