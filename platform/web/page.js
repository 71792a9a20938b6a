// The page's desktop: each form an in-page window, each control an element of its window's client
// area, in creation order, which is also the stacking order. The page only shows what the program
// tells it and reports what the player does; the focus rules are the program's.
mergeInto(LibraryManager.library, {
  $Desktop__deps: ['tyupalka_scaled', 'tyupalka_scaled_box', 'tyupalka_font_pixels', 'tyupalka_draw',
                   'tyupalka_window_within'],
  $Desktop: {
    items: [null],
    sink: 0,
    windows: [],
    // The window the page last reported the focus in, or null.
    active: null,
    topmost: 0,
    scale: 1,
    origin: {x: 0, y: 0},
    // The viewport in the desktop's pixels.
    area: {left: 0, top: 0, width: 0, height: 0},
    fitted: false,
    // The desktop is laid out by the program's scaling rule at this device pixel ratio, in its
    // device pixels, each given to the browser in CSS pixels: every edge falls on a device pixel
    // and rectangles that touch still touch. At 1 at a whole ratio.
    ratio: 1,
    // The designed lengths the style sheet draws the frame and the controls by, as --sN.
    lengths: [1, 2, 3, 4, 5, 7, 8, 11, 14, 16, 18],
    pictures: [],
    add: function(item) {
      Desktop.items.push(item);
      item.element.tyupalka = item;
      return Desktop.items.length - 1;
    },
    itemOf: function(element) {
      for (; element; element = element.parentElement) {
        if (element.tyupalka) return element.tyupalka;
      }
      return null;
    },
    windowOf: function(element) {
      var item = Desktop.itemOf(element);
      return item && (item.window || item);
    },
    scaled: function(designed) {
      return _tyupalka_scaled(Desktop.ratio, designed);
    },
    box: function(left, top, width, height) {
      var stack = stackSave();
      var at = stackAlloc(16) >> 2;
      _tyupalka_scaled_box(Desktop.ratio, left, top, width, height, at << 2);
      var box = {left: HEAP32[at], top: HEAP32[at + 1], width: HEAP32[at + 2], height: HEAP32[at + 3]};
      stackRestore(stack);
      return box;
    },
    // Device pixels in CSS pixels, which the browser lays out in device pixels.
    px: function(devicePixels) {
      return devicePixels / Desktop.ratio + 'px';
    },
    place: function(element, box) {
      element.style.left = Desktop.px(box.left);
      element.style.top = Desktop.px(box.top);
      if (box.width !== undefined) {
        element.style.width = Desktop.px(box.width);
        element.style.height = Desktop.px(box.height);
      }
    },
    // Everything anew at a device pixel ratio.
    layOut: function(ratio) {
      Desktop.ratio = ratio;
      var desktop = document.getElementById('desktop');
      desktop.dataset.ratio = ratio;
      Desktop.lengths.forEach(function(length) {
        desktop.style.setProperty('--s' + length, Desktop.px(Desktop.scaled(length)));
      });
      Desktop.items.forEach(function(item) {
        if (item) item.lay();
      });
    },
    colour: function(rgb) {
      return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    },
    imageData: function(pixels, width, height) {
      var image = new ImageData(width, height);
      var data = image.data;
      for (var i = 0, at = pixels >> 2; i < width * height; ++i) {
        var pixel = HEAPU32[at + i];
        data[4 * i] = (pixel >>> 16) & 255;
        data[4 * i + 1] = (pixel >>> 8) & 255;
        data[4 * i + 2] = pixel & 255;
        data[4 * i + 3] = pixel >>> 24;
      }
      return image;
    },
    // The window's icon, as it is.
    icon: function(pixels, width, height) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.image = Desktop.imageData(pixels, width, height);
      canvas.setAttribute('aria-hidden', 'true');
      return canvas;
    },
    // A picture of the art, drawn by the program at the device pixels it is shown in: whole
    // pixels, never blended. It is drawn when its window is shown: the hidden windows' pictures
    // would slow the game window's first frame.
    picture: function(image, width, height) {
      var canvas = document.createElement('canvas');
      canvas.source = {image: image, width: width, height: height};
      canvas.setAttribute('aria-hidden', 'true');
      Desktop.pictures.push(canvas);
      return canvas;
    },
    // Drawn at the size of its box, or where the fit to a small viewport shrinks the desktop to
    // less than a device pixel a pixel of the layout, at the device pixels it covers.
    wantPicture: function(canvas) {
      var width = canvas.box.width, height = canvas.box.height, source = canvas.source;
      var shrunk = Desktop.scale * (window.devicePixelRatio || 1) / Desktop.ratio;
      if (shrunk < 1) {
        width = Math.max(1, Math.round(width * shrunk));
        height = Math.max(1, Math.round(height * shrunk));
      }
      canvas.classList.toggle('averaged', width < source.width || height < source.height);
      canvas.wanted = width + ' ' + height;
    },
    paint: function(element) {
      element.querySelectorAll('canvas').forEach(function(canvas) {
        if (canvas.image) {
          canvas.getContext('2d').putImageData(canvas.image, 0, 0);
          canvas.image = null;
        }
        if (!canvas.source || canvas.drawn === canvas.wanted) return;
        canvas.drawn = canvas.wanted;
        var size = canvas.wanted.split(' ').map(Number);
        _tyupalka_draw(canvas.source.image, size[0], size[1], Desktop.pictures.indexOf(canvas));
      });
    },
    control: function(window, component, element, left, top, width, height, lay) {
      var item = Desktop.items[window];
      element.classList.add('control');
      item.client.append(element);
      var control = {element: element, window: item, component: component,
                     designed: {left: left, top: top, width: width, height: height}};
      control.lay = function() {
        var at = control.designed;
        var box = width === undefined ? {left: Desktop.scaled(at.left), top: Desktop.scaled(at.top)}
                                      : Desktop.box(at.left, at.top, width, height);
        Desktop.place(element, box);
        if (!lay) return;
        lay(box);
        // A picture moved may span a device pixel more or less.
        if (Desktop.fitted && !item.element.hidden) Desktop.paint(element);
      };
      control.lay();
      return Desktop.add(control);
    },

    // A tap presses when the finger lifts, and the click the browser would follow it with is
    // cancelled: a tap that comes right after a quick drag may get no click at all.
    pressable: function(element, press) {
      element.addEventListener('click', press);
      element.addEventListener('touchend', function(event) {
        var touch = event.changedTouches[0];
        if (!event.cancelable || !element.contains(document.elementFromPoint(touch.clientX, touch.clientY)))
          return;
        event.preventDefault();
        press();
      });
    },

    report: function(window) {
      Desktop.active = window;
      Desktop.windows.forEach(function(item) {
        item.element.classList.toggle('active', item === window);
      });
      _tyupalka_focus_entered(Desktop.sink, window ? window.form : 0);
    },
    raise: function(window) {
      if (window.z !== Desktop.topmost) window.element.style.zIndex = window.z = ++Desktop.topmost;
    },
    // The page activates a window as a window manager does; the program then says which of its
    // controls takes the focus. A window that has lost the focus of its control takes it anew.
    activate: function(window) {
      if (window !== Desktop.active || !window.element.contains(document.activeElement))
        Desktop.report(window);
    },

    // The page fits the part of the desktop the windows stand on, at their designed places, to
    // the viewport.
    fit: function() {
      // A display shows no scale below the designed one. At a whole ratio a designed pixel is a
      // square of device pixels already, and the browser draws the text as on the first frame.
      var ratio = Math.max(1, window.devicePixelRatio || 1);
      if (ratio % 1 === 0) ratio = 1;
      if (ratio !== Desktop.ratio) Desktop.layOut(ratio);
      var desktop = document.getElementById('desktop');
      var left = Infinity, top = Infinity, right = 0, bottom = 0;
      Desktop.windows.forEach(function(item) {
        var outer = item.outer(item.designed);
        left = Math.min(left, outer.left);
        top = Math.min(top, outer.top);
        right = Math.max(right, outer.left + outer.width);
        bottom = Math.max(bottom, outer.top + outer.height);
      });
      desktop.dataset.extent = [left, top, right, bottom].map(function(edge) {
        return edge / Desktop.ratio;
      }).join(' ');
      var fitted = fitDesktop();
      Desktop.scale = fitted.scale;
      Desktop.origin = fitted.origin;
      Desktop.fitted = true;
      Desktop.area = {left: Math.ceil(fitted.origin.x), top: Math.ceil(fitted.origin.y),
                      width: Math.floor(document.documentElement.clientWidth / fitted.scale),
                      height: Math.floor(document.documentElement.clientHeight / fitted.scale)};
      Desktop.pictures.forEach(Desktop.wantPicture);
      Desktop.windows.forEach(function(item) {
        if (item.element.hidden) return;
        Desktop.within(item);
        Desktop.paint(item.element);
      });
    },
    // The program says where a window goes on the viewport, as after a phone has been turned.
    within: function(item) {
      var element = item.element, area = Desktop.area;
      _tyupalka_window_within(item.peer, element.offsetLeft, element.offsetTop, element.offsetWidth,
                              element.offsetHeight, area.left, area.top, area.width, area.height);
    },
    // A finger's target may reach past a button's side half way to the next button there, and not
    // at all past a side it shares with it: boxes that overlap are neighbours across the lesser
    // overlap.
    leaveRoom: function(button, others) {
      var room = function(item, side, gap) {
        if (item.rooms[side] <= gap / 2) return;
        item.rooms[side] = gap / 2;
        item.element.style.setProperty('--room-' + side, gap / 2 + 'px');
      };
      var overlap = function(a, b, start, length) {
        return Math.min(a[start] + a[length], b[start] + b[length]) - Math.max(a[start], b[start]);
      };
      others.forEach(function(other) {
        var across = overlap(button.box, other.box, 'left', 'width');
        var along = overlap(button.box, other.box, 'top', 'height');
        if (across <= 0 && along <= 0) return;
        var vertical = along <= 0 || (across > 0 && across >= along);
        var start = vertical ? 'top' : 'left', length = vertical ? 'height' : 'width';
        var first = button.box[start] <= other.box[start] ? button : other;
        var second = first === button ? other : button;
        var gap = Math.max(second.box[start] - first.box[start] - first.box[length], 0);
        room(first, vertical ? 'bottom' : 'right', gap);
        room(second, start, gap);
      });
    },
    // Another zoom, or another screen, may come without a resize of the viewport.
    watchRatio: function() {
      var ratio = window.devicePixelRatio || 1;
      window.matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', function() {
        Desktop.fit();
        Desktop.watchRatio();
      }, {once: true});
    },
    // Kept in designed pixels too, for another zoom.
    moveTo: function(window, x, y) {
      var designed = function(at) {
        return Math.round(at * Desktop.ratio * 96 / Desktop.scaled(96));
      };
      window.place = {left: designed(x), top: designed(y)};
      Desktop.place(window.element, {left: Math.round(x * Desktop.ratio), top: Math.round(y * Desktop.ratio)});
    },
    // Dragged by its title bar, a window keeps some of its title bar on the viewport.
    drag: function(window, event) {
      var title = event.currentTarget;
      var start = {x: event.clientX, y: event.clientY};
      var from = {x: window.element.offsetLeft, y: window.element.offsetTop};
      title.setPointerCapture(event.pointerId);
      var move = function(moved) {
        var viewWidth = document.documentElement.clientWidth / Desktop.scale;
        var viewHeight = document.documentElement.clientHeight / Desktop.scale;
        var x = from.x + (moved.clientX - start.x) / Desktop.scale;
        var y = from.y + (moved.clientY - start.y) / Desktop.scale;
        x = Math.max(Desktop.origin.x + 48 - window.element.offsetWidth,
                     Math.min(x, Desktop.origin.x + viewWidth - 48));
        y = Math.max(Desktop.origin.y, Math.min(y, Desktop.origin.y + viewHeight - 24));
        Desktop.moveTo(window, x, y);
      };
      var end = function() {
        title.removeEventListener('pointermove', move);
        title.removeEventListener('pointerup', end);
        title.removeEventListener('pointercancel', end);
      };
      title.addEventListener('pointermove', move);
      title.addEventListener('pointerup', end);
      title.addEventListener('pointercancel', end);
    },
  },

  tyupalka_page_open__deps: ['$Desktop', 'tyupalka_focus_entered', 'tyupalka_focused',
                             'tyupalka_key'],
  tyupalka_page_open: function(sink) {
    Desktop.sink = sink;
    Desktop.layOut(1);
    // The first frame written into the page goes: the program builds its windows anew, in this
    // same task, and from then on the page is live.
    var desktop = document.getElementById('desktop');
    desktop.replaceChildren();
    desktop.removeAttribute('aria-busy');
    // Leaving the page is leaving for another program, and so is a click on the desktop.
    window.addEventListener('blur', function() {
      Desktop.report(null);
    });
    document.addEventListener('pointerdown', function(event) {
      if (Desktop.windowOf(event.target)) return;
      if (Desktop.windowOf(document.activeElement)) document.activeElement.blur();
      Desktop.report(null);
    });
    document.addEventListener('focusin', function(event) {
      var item = Desktop.itemOf(event.target);
      var owner = Desktop.windowOf(event.target);
      if (!owner) return;
      if (item.window === owner) _tyupalka_focused(item.component);
      Desktop.raise(owner);
      if (owner !== Desktop.active) Desktop.report(owner);
    });
    // The key goes to the program by its name, the keypad's told apart; what the program takes
    // the browser does not do too: its Tab would walk the focus a second time, and Enter's click
    // press a button twice.
    document.addEventListener('keydown', function(event) {
      var item = Desktop.itemOf(event.target);
      if (!item || !item.component) return;
      var stack = stackSave();
      var taken = _tyupalka_key(item.component, allocateUTF8OnStack(event.key),
                                event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD,
                                event.shiftKey, event.ctrlKey, event.altKey, event.metaKey);
      stackRestore(stack);
      if (taken) event.preventDefault();
    }, true);
    window.addEventListener('resize', Desktop.fit);
    Desktop.watchRatio();
  },

  tyupalka_page_end__deps: ['$Desktop'],
  tyupalka_page_end: function() {
    document.getElementById('desktop').hidden = true;
    var ended = document.getElementById('ended');
    ended.hidden = false;
    ended.querySelector('button').focus();
  },

  tyupalka_window_new__deps: ['$Desktop', 'tyupalka_close'],
  tyupalka_window_new: function(form, peer, caption, left, top, width, height, rgb, icon, iconWidth,
                                iconHeight, main) {
    var element = document.createElement('section');
    element.className = 'window';
    element.hidden = true;
    element.setAttribute('role', 'dialog');
    var title = document.createElement('div');
    title.className = 'title';
    var iconCanvas = Desktop.icon(icon, iconWidth, iconHeight);
    iconCanvas.className = 'icon';
    var text = document.createElement('span');
    text.className = 'caption';
    text.textContent = UTF8ToString(caption);
    text.id = 'caption-' + Desktop.items.length;
    element.setAttribute('aria-labelledby', text.id);
    var close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Закрыть');
    close.innerHTML = '<svg viewBox="0 0 8 7" width="8" height="7" aria-hidden="true">' +
                      '<path d="M0 0h2l2 2 2-2h2L5 3.5 8 7H6L4 5 2 7H0l3-3.5z"/></svg>';
    title.append(iconCanvas, text, close);
    // Kept in the tree from the start: a live region added with its first words is not read.
    var told = document.createElement('div');
    told.className = 'told';
    told.setAttribute('aria-live', 'polite');
    var client = document.createElement('div');
    client.className = 'client';
    client.style.background = Desktop.colour(rgb);
    // What the art stands on when the page is drawn in the system's colours.
    client.style.setProperty('--face', Desktop.colour(rgb));
    element.append(title, client, told);
    document.getElementById('desktop').append(element);
    if (main) document.title = text.textContent;

    var item = {element: element, client: client, told: told, form: form, peer: peer, buttons: [],
                designed: {left: left, top: top, width: width, height: height},
                place: {left: left, top: top}};
    // The classic frame: 4 px at the sides and below, 23 above, the caption's row included. The
    // client is its designed size scaled, as on the desktops.
    var inside = function() {
      var box = Desktop.box(0, 0, width - 8, height - 27);
      box.left = Desktop.scaled(4);
      box.top = Desktop.scaled(23);
      return box;
    };
    item.outer = function(place) {
      var inner = inside();
      return {left: Desktop.scaled(place.left), top: Desktop.scaled(place.top),
              width: inner.width + 2 * inner.left, height: inner.top + inner.height + inner.left};
    };
    item.lay = function() {
      Desktop.place(element, item.outer(item.place));
      Desktop.place(client, inside());
    };
    item.lay();
    Desktop.windows.push(item);
    // A click anywhere on a window activates it; only buttons and pictures take the focus from a
    // click themselves, which some browsers leave to the page.
    element.addEventListener('pointerdown', function(event) {
      var control = Desktop.itemOf(event.target);
      if (control.clickFocus) control.element.focus({preventScroll: true});
      else Desktop.activate(item);
    });
    element.addEventListener('mousedown', function(event) {
      if (!Desktop.itemOf(event.target).clickFocus) event.preventDefault();
    });
    title.addEventListener('pointerdown', function(event) {
      if (event.button === 0 && !close.contains(event.target)) Desktop.drag(item, event);
    });
    Desktop.pressable(close, function() {
      _tyupalka_close(form);
    });
    return Desktop.add(item);
  },

  tyupalka_window_show__deps: ['$Desktop'],
  tyupalka_window_show: function(window) {
    var item = Desktop.items[window];
    item.element.hidden = false;
    if (Desktop.fitted) {
      Desktop.within(item);
      Desktop.paint(item.element);
    } else {
      Desktop.fit();
    }
    Desktop.raise(item);
    Desktop.activate(item);
  },

  tyupalka_window_activate__deps: ['$Desktop'],
  tyupalka_window_activate: function(window) {
    Desktop.activate(Desktop.items[window]);
  },

  tyupalka_window_move__deps: ['$Desktop'],
  tyupalka_window_move: function(window, left, top) {
    Desktop.moveTo(Desktop.items[window], left, top);
  },

  tyupalka_window_hide__deps: ['$Desktop'],
  tyupalka_window_hide: function(window) {
    Desktop.items[window].element.hidden = true;
  },

  tyupalka_window_announce__deps: ['$Desktop'],
  tyupalka_window_announce: function(window, text) {
    Desktop.items[window].told.textContent = UTF8ToString(text);
  },

  tyupalka_window_delete__deps: ['$Desktop'],
  tyupalka_window_delete: function(window) {
    var item = Desktop.items[window];
    item.element.remove();
    Desktop.windows.splice(Desktop.windows.indexOf(item), 1);
    Desktop.items[window] = null;
  },

  tyupalka_button_new__deps: ['$Desktop', 'tyupalka_click'],
  tyupalka_button_new: function(window, component, left, top, width, height, caption, name, glyph,
                                glyphWidth, glyphHeight) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.dataset.tabStop = '';
    var canvas = null;
    if (glyph) {
      button.setAttribute('aria-label', UTF8ToString(name));
      canvas = Desktop.picture(glyph, glyphWidth, glyphHeight);
      button.append(canvas);
    } else {
      button.textContent = UTF8ToString(caption);
    }
    Desktop.pressable(button, function() {
      _tyupalka_click(component);
    });
    // The glyph centred at its scaled size, on whole device pixels.
    var handle = Desktop.control(window, component, button, left, top, width, height, canvas && function(box) {
      var shown = {width: Desktop.scaled(glyphWidth), height: Desktop.scaled(glyphHeight)};
      shown.left = (box.width - shown.width) >> 1;
      shown.top = (box.height - shown.height) >> 1;
      Desktop.place(canvas, shown);
      canvas.box = shown;
      Desktop.wantPicture(canvas);
    });
    var item = Desktop.items[handle];
    item.clickFocus = true;
    item.box = {left: left, top: top, width: width, height: height};
    item.rooms = {};
    Desktop.leaveRoom(item, item.window.buttons);
    item.window.buttons.push(item);
    return handle;
  },

  tyupalka_panel_new__deps: ['$Desktop'],
  tyupalka_panel_new: function(window, component, left, top, width, height, rgb, name) {
    var panel = document.createElement('div');
    panel.className = 'panel';
    panel.tabIndex = -1;
    panel.setAttribute('role', 'img');
    panel.setAttribute('aria-label', UTF8ToString(name));
    panel.style.background = Desktop.colour(rgb);
    return Desktop.control(window, component, panel, left, top, width, height);
  },

  tyupalka_label_new__deps: ['$Desktop'],
  tyupalka_label_new: function(window, component, left, top, caption, fontName, height, rgb, bold,
                               italic) {
    var label = document.createElement('span');
    label.className = 'label';
    label.textContent = UTF8ToString(caption);
    var family = UTF8ToString(fontName);
    label.style.color = Desktop.colour(rgb);
    return Desktop.control(window, component, label, left, top, undefined, undefined, function() {
      label.style.font = (italic ? 'italic ' : '') + (bold ? 'bold ' : '') +
                         Desktop.px(_tyupalka_font_pixels(Desktop.ratio, height)) + ' "' + family +
                         '", "Liberation Sans", Arial, sans-serif';
    });
  },

  tyupalka_picture_new__deps: ['$Desktop'],
  tyupalka_picture_new: function(window, component, left, top, width, height, image,
                                 pictureWidth, pictureHeight, name) {
    var picture = document.createElement('div');
    picture.className = 'picture';
    picture.tabIndex = 0;
    picture.dataset.tabStop = '';
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', UTF8ToString(name));
    var canvas = Desktop.picture(image, pictureWidth, pictureHeight);
    picture.append(canvas);
    var handle = Desktop.control(window, component, picture, left, top, width, height, function(box) {
      canvas.box = box;
      Desktop.wantPicture(canvas);
    });
    Desktop.items[handle].clickFocus = true;
    return handle;
  },

  tyupalka_control_move__deps: ['$Desktop'],
  tyupalka_control_move: function(control, left, top) {
    var item = Desktop.items[control];
    item.designed.left = left;
    item.designed.top = top;
    item.lay();
  },

  tyupalka_control_show__deps: ['$Desktop'],
  tyupalka_control_show: function(control, visible) {
    Desktop.items[control].element.hidden = !visible;
  },

  tyupalka_control_describe__deps: ['$Desktop'],
  tyupalka_control_describe: function(control, description) {
    Desktop.items[control].element.setAttribute('aria-description', UTF8ToString(description));
  },

  // A window that does not hold the focus is given it later, by the program, as it is activated.
  tyupalka_control_focus__deps: ['$Desktop'],
  tyupalka_control_focus: function(control) {
    var item = Desktop.items[control];
    if (item.window === Desktop.active && !item.window.element.hidden)
      item.element.focus({preventScroll: true});
  },

  tyupalka_canvas_draw__deps: ['$Desktop'],
  tyupalka_canvas_draw: function(canvas, pixels, width, height) {
    var shown = Desktop.pictures[canvas];
    shown.width = width;
    shown.height = height;
    shown.getContext('2d').putImageData(Desktop.imageData(pixels, width, height), 0, 0);
  },

  tyupalka_control_delete__deps: ['$Desktop'],
  tyupalka_control_delete: function(control) {
    Desktop.items[control].element.remove();
    Desktop.items[control] = null;
  },
});
