#pragma once

// Creates the game window, which becomes the main window, then the information and rules windows.
void CreateForms();
