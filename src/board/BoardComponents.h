#pragma once

// Makes the board's Behaviours available to prefabs by their class names.
void RegisterBoardComponents();
