#pragma once

// Makes every Behaviour of the game available to prefabs by its class name.
void RegisterGameComponents();
