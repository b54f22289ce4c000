#pragma once

// Makes the ball Behaviours available to prefabs by their class names.
void RegisterBallComponents();
