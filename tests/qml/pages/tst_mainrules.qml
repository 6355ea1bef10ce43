import QtQuick
import QtTest
import "qrc:/modules/qml/X7/PageSwitch.js" as PageSwitch
import "qrc:/modules/qml/X7/Pages.js" as Pages
import "qrc:/modules/qml/X7/ProfileMenu.js" as ProfileMenu

TestCase {
    name: "MainRules"

    // Runs requests ("show N") and animation ends ("in", "out") from the start state and
    // answers the final state with every step the owner was asked for.
    function run(events) {
        let state = PageSwitch.initialState();
        let steps = [];
        for (const e of events) {
            const r = typeof e === "number" ? PageSwitch.show(state, e)
                                            : PageSwitch.slideFinished(state, e);
            state = r.state;
            steps = steps.concat(r.steps);
        }
        return { curID: state.curID, phase: state.phase, steps: steps };
    }

    function test_pageSwitch_data() {
        return [
            { tag: "first page slides in", events: [3],
              curID: 3, phase: "slidingIn", steps: ["startIn"] },
            { tag: "slide-in ends", events: [3, "in"],
              curID: 3, phase: "idle", steps: ["startIn"] },
            { tag: "another page slides out first", events: [3, "in", 2],
              curID: 3, phase: "slidingOut", steps: ["startIn", "startOut"] },
            { tag: "then the new page slides in", events: [3, "in", 2, "out"],
              curID: 2, phase: "slidingIn", steps: ["startIn", "startOut", "startIn"] },
            { tag: "hiding slides out only", events: [3, "in", -1, "out"],
              curID: -1, phase: "idle", steps: ["startIn", "startOut"] },
            { tag: "showing it again slides in", events: [3, "in", -1, "out", 3],
              curID: 3, phase: "slidingIn", steps: ["startIn", "startOut", "startIn"] },
            { tag: "request while sliding out finishes it and shows the request",
              events: [3, "in", 2, 4],
              curID: 4, phase: "slidingIn",
              steps: ["startIn", "startOut", "finishOut", "startIn"] },
            { tag: "hide while sliding out ends hidden", events: [3, "in", 2, -1],
              curID: -1, phase: "idle", steps: ["startIn", "startOut", "finishOut"] },
            { tag: "request while sliding in swaps the page and finishes", events: [3, 1],
              curID: 1, phase: "idle", steps: ["startIn", "finishIn"] },
            { tag: "late animation end changes nothing", events: [3, 1, "in", "out"],
              curID: 1, phase: "idle", steps: ["startIn", "finishIn"] }
        ];
    }
    function test_pageSwitch(data) {
        const result = run(data.events);
        compare(result.curID, data.curID);
        compare(result.phase, data.phase);
        compare(result.steps, data.steps);
    }

    function test_functionMenuToggles() {
        compare(PageSwitch.nextFunctionIndex(-1, 3), 3);
        compare(PageSwitch.nextFunctionIndex(3, 3), -1);
        compare(PageSwitch.nextFunctionIndex(3, 2), 2);
        compare(Pages.pages.map(p => p.label), [74, 75, 76, 86, 119]);
        compare(new Set(Pages.pages.map(p => p.icon)).size, Pages.count, "an icon per page");
    }

    function test_profileLabels() {
        compare(ProfileMenu.profileLabel(0), "P01");
        compare(ProfileMenu.profileLabel(8), "P09");
        compare(ProfileMenu.profileLabel(9), "P10");
        compare(ProfileMenu.buttonYOf(9) + ProfileMenu.buttonHeight, 97 + 10 * 26);
        compare(ProfileMenu.contextEntries.map(e => e.stringIndex), [84, 85, 77, 78]);
    }

    // The pages read the profile again only when the current profile's file was replaced.
    function test_refreshAfterContextAction_data() {
        return [
            { tag: "load current", action: "load", index: 2, current: 2, refresh: true },
            { tag: "reset current", action: "reset", index: 0, current: 0, refresh: true },
            { tag: "load another", action: "load", index: 3, current: 2, refresh: false },
            { tag: "reset another", action: "reset", index: 9, current: 0, refresh: false },
            { tag: "save current", action: "save", index: 2, current: 2, refresh: false },
            { tag: "cancel", action: "cancel", index: 2, current: 2, refresh: false }
        ];
    }
    function test_refreshAfterContextAction(data) {
        compare(ProfileMenu.refreshesPages(data.action, data.index, data.current), data.refresh);
    }

    function test_switchAndEnable() {
        verify(ProfileMenu.switchesProfile(4, 0));
        verify(!ProfileMenu.switchesProfile(0, 0));
        verify(!ProfileMenu.switchesProfile(10, 0));
        verify(ProfileMenu.isEnabled(false, Pages.indexOf("sensor")));
        verify(!ProfileMenu.isEnabled(false, Pages.indexOf("macros")));
        verify(!ProfileMenu.isEnabled(true, Pages.indexOf("sensor")));
        verify(ProfileMenu.isEnabled(false, PageSwitch.pageNone));
    }
}
