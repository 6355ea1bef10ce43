.pragma library

// The skin's layers over the whole window — the frame and the two decorations — are mostly
// transparent, so a skin holds only their pieces that carry ink: each piece's path below the
// skin's folder ("modules/img/skin<N>/"), where it goes in the window and its size. The skin
// generator cuts the pieces by this table and fails when a layer draws outside them, so the
// layers the window shows are whole. (A window-sized picture per layer cost 2.4 MB each to
// decode and hold, for a few thin lines.)
var layers = {
    // The border, its inner line and the corner brackets.
    frame: [
        { path: "frame/frame_topLeft.png", x: 0, y: 0, width: 30, height: 30 },
        { path: "frame/frame_top.png", x: 30, y: 0, width: 940, height: 5 },
        { path: "frame/frame_topRight.png", x: 970, y: 0, width: 30, height: 30 },
        { path: "frame/frame_left.png", x: 0, y: 30, width: 5, height: 540 },
        { path: "frame/frame_right.png", x: 995, y: 30, width: 5, height: 540 },
        { path: "frame/frame_bottomLeft.png", x: 0, y: 570, width: 30, height: 30 },
        { path: "frame/frame_bottom.png", x: 30, y: 595, width: 940, height: 5 },
        { path: "frame/frame_bottomRight.png", x: 970, y: 570, width: 30, height: 30 }
    ],
    // The wings beside the logo and the ticks beside the function menu.
    decoration1: [
        { path: "frame/decoration1_wingLeft.png", x: 110, y: 30, width: 280, height: 24 },
        { path: "frame/decoration1_wingRight.png", x: 610, y: 30, width: 280, height: 24 },
        { path: "frame/decoration1_ticks.png", x: 0, y: 166, width: 14, height: 262 }
    ],
    // The line above the lower bar, the slanted block at its left and the ticks beside the
    // profile menu.
    decoration2: [
        { path: "frame/decoration2_line.png", x: 0, y: 545, width: 1000, height: 6 },
        { path: "frame/decoration2_slashes.png", x: 14, y: 556, width: 84, height: 26 },
        { path: "frame/decoration2_ticks.png", x: 986, y: 106, width: 14, height: 262 }
    ]
};
