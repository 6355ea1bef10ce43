.pragma library

// The mouse item's page area: which page shows, and how a request to show another one meets a
// slide that is still running. The area slides by its content x between hidden (-2 x width)
// and shown (0); the owner runs the animations and feeds their ends back in.

// `curID` when no page shows; the pages themselves are numbered by Pages.js.
const pageNone = -1;

// Phases of the page area.
const idle = "idle";
const slidingIn = "slidingIn";
const slidingOut = "slidingOut";

// Steps the owner carries out, in the order given.
const finishIn = "finishIn";     // stop the slide-in, content x at shown
const finishOut = "finishOut";   // stop the slide-out, content x at hidden
const startIn = "startIn";       // content x from hidden, animate to shown
const startOut = "startOut";     // animate content x to hidden

function hiddenX(width) {
    return -2 * width;
}

function initialState() {
    return { curID: pageNone, phase: idle, pending: pageNone };
}

// Clicking the current function button hides the page area; clicking another shows its page.
function nextFunctionIndex(current, clicked) {
    return clicked === current ? pageNone : clicked;
}

// The slide-out has ended: the remembered page becomes current and slides in, unless none was
// asked for.
function outFinished(state, steps) {
    const s = { curID: state.pending, phase: idle, pending: pageNone };
    if (s.curID >= 0) {
        s.phase = slidingIn;
        steps.push(startIn);
    }
    return s;
}

// show(index): answers {state, steps}. A running slide-out remembers the index and is
// finished at once (its end then slides the page in); a running slide-in takes the index as
// the current page and is finished at once. Otherwise a negative index slides the area out,
// and a page slides in directly when none is shown, else after the shown one has slid out.
function show(state, index) {
    const steps = [];
    let s = { curID: state.curID, phase: state.phase, pending: state.pending };
    if (s.phase === slidingOut) {
        s.pending = index;
        steps.push(finishOut);
        s = outFinished(s, steps);
    } else if (s.phase === slidingIn) {
        s.curID = index;
        s.phase = idle;
        steps.push(finishIn);
    } else if (index < 0 || s.curID >= 0) {
        s.pending = index < 0 ? pageNone : index;
        s.phase = slidingOut;
        steps.push(startOut);
    } else {
        s.curID = index;
        s.phase = slidingIn;
        steps.push(startIn);
    }
    return { state: s, steps: steps };
}

// A slide ended on its own ("in" or "out"): answers {state, steps}.
function slideFinished(state, which) {
    const steps = [];
    if (which === "out" && state.phase === slidingOut)
        return { state: outFinished(state, steps), steps: steps };
    if (which === "in" && state.phase === slidingIn)
        return { state: { curID: state.curID, phase: idle, pending: pageNone }, steps: steps };
    return { state: state, steps: steps };
}
