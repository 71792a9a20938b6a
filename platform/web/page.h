#pragma once

#include "platform/xpm.h"

#include <cstdint>

// The page's side of the backend, in page.js: each window and control is an element of the
// page's desktop, named by a handle. The components given are passed back in the page's reports.
// Places and sizes are designed pixels: the page lays them out at its device pixel ratio by the
// scaling rule, which it asks the program for, and asks for each picture as it is to be shown.
extern "C" {
void tyupalka_page_open(void *focus);
void tyupalka_page_end();

// A colour is 0xRRGGBB; pixels are 0xAARRGGBB, row by row from the top. The window's peer is
// passed back when the page asks where the window goes.
int tyupalka_window_new(void *component, void *peer, const char *caption, int left, int top,
                        int width, int height, std::uint32_t rgb, const std::uint32_t *icon,
                        int iconWidth, int iconHeight, bool main);
void tyupalka_window_show(int window);
void tyupalka_window_activate(int window);
void tyupalka_window_move(int window, int left, int top);
void tyupalka_window_hide(int window);
void tyupalka_window_delete(int window);
// Read out by a screen reader, politely, from an element that shows nothing.
void tyupalka_window_announce(int window, const char *text);

int tyupalka_button_new(int window, void *component, int left, int top, int width, int height,
                        const char *caption, const char *name, const RgbaImage *glyph,
                        int glyphWidth, int glyphHeight);
int tyupalka_panel_new(int window, void *component, int left, int top, int width, int height,
                       std::uint32_t rgb, const char *name);
// The font's height as designed, below 0.
int tyupalka_label_new(int window, void *component, int left, int top, const char *caption,
                       const char *fontName, int height, std::uint32_t rgb, bool bold, bool italic);
int tyupalka_picture_new(int window, void *component, int left, int top, int width, int height,
                         const RgbaImage *image, int pictureWidth, int pictureHeight,
                         const char *name);
// A picture the page asked for, drawn into its canvas.
void tyupalka_canvas_draw(int canvas, const std::uint32_t *pixels, int width, int height);
void tyupalka_control_move(int control, int left, int top);
void tyupalka_control_show(int control, bool visible);
void tyupalka_control_describe(int control, const char *description);
void tyupalka_control_focus(int control);
void tyupalka_control_delete(int control);
}
