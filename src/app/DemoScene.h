#pragma once
// A small scene that shows the window and renderer at work (lit shapes, one turning, a line, a
// see-through sprite and an overlay panel). Stands in until the menu exists.

namespace sw {

class Engine;

void BuildDemoScene(Engine& engine);

}  // namespace sw
