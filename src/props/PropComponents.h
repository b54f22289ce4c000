#pragma once

// Makes the prop bar and the colour chooser available to prefabs by their class names.
void RegisterPropComponents();
