#pragma once

// The undo prop's side on the board. The board keeps the record of the last path move and the
// drop after it (GridManager::lastMove); any action that moves, removes or exchanges balls
// outside a path move clears it, so undo never acts on balls or cells that changed after the
// recorded move.
namespace UndoRecord {

// The board side of undo: the dropped balls go back into the preview, in their places, and
// the moved ball glides back to its start cell, for 5 gold. False, with nothing changed,
// when there is nothing to take back.
bool IsUnDoProp();

}  // namespace UndoRecord
