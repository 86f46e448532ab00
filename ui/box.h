#pragma once
// A place in a window as the windows were drawn: pixels at 96 dots per inch,
// from the top left corner of the control's parent.
namespace velmora::ui {

// A width of 0 sizes a label to its text (as an auto-sized label does).
struct Box {
  int left, top, width, height;
};

struct Size {
  int width, height;
};

// The dialogs were drawn with their frame and caption; their client area is
// this much smaller.
inline constexpr Size kMarcoDialogo{8, 34};

inline constexpr Size ClientOf(Size outer) {
  return {outer.width - kMarcoDialogo.width, outer.height - kMarcoDialogo.height};
}

}  // namespace velmora::ui
