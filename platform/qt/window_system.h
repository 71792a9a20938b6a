#pragma once

// Which window system Qt shows the windows on.
bool OnWayland();
bool OnX11();
