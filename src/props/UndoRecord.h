#pragma once

class GridManager;

// The board's record of the last path move and the drop after it, which the undo prop takes
// back. Any action that moves, removes or exchanges balls outside a path move forgets it, so
// undo never acts on balls or cells that changed after the recorded move.
namespace UndoRecord {

void Clear(GridManager& board);

// The board side of undo: the dropped balls go back into the preview, in their places, and
// the moved ball glides back to its start cell, for 5 gold. False, with nothing changed,
// when there is nothing to take back.
bool IsUnDoProp();

}  // namespace UndoRecord
