#pragma once
// The editor-wide current tool, chosen by the ribbon's tool buttons. Every new document starts
// with Move.

namespace snapzel {

enum class EditorTool { Move, Select, Brush, Fill, Eraser, Text, Rectangle, Line, Ellipse, RoundRect };

}  // namespace snapzel
