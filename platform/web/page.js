// The page's desktop: each form an in-page window, each control an element of its window's client
// area, in creation order, which is also the stacking order. The page only shows what the program
// tells it and reports what the player does; the focus rules are the program's.
mergeInto(LibraryManager.library, {
  $Desktop: {
    items: [null],
    sink: 0,
    windows: [],
    // The window the page last reported the focus in, or null.
    active: null,
    topmost: 0,
    scale: 1,
    origin: {x: 0, y: 0},
    fitted: false,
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
    place: function(element, left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      if (width !== undefined) {
        element.style.width = width + 'px';
        element.style.height = height + 'px';
      }
    },
    colour: function(rgb) {
      return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    },
    // A picture of whole pixels, shown pixelated at any size. It is drawn when its window is
    // first shown: the hidden windows' pictures would slow the game window's first frame.
    canvas: function(pixels, width, height) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var image = new ImageData(width, height);
      var data = image.data;
      for (var i = 0, at = pixels >> 2; i < width * height; ++i) {
        var pixel = HEAPU32[at + i];
        data[4 * i] = (pixel >>> 16) & 255;
        data[4 * i + 1] = (pixel >>> 8) & 255;
        data[4 * i + 2] = pixel & 255;
        data[4 * i + 3] = pixel >>> 24;
      }
      canvas.image = image;
      canvas.setAttribute('aria-hidden', 'true');
      return canvas;
    },
    control: function(window, component, element, left, top, width, height) {
      var item = Desktop.items[window];
      element.classList.add('control');
      Desktop.place(element, left, top, width, height);
      item.client.append(element);
      return Desktop.add({element: element, window: item, component: component});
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

    // The page fits the part of the desktop the windows stand on to the viewport.
    fit: function() {
      var desktop = document.getElementById('desktop');
      var left = Infinity, top = Infinity, right = 0, bottom = 0;
      Desktop.windows.forEach(function(item) {
        left = Math.min(left, item.designed.left);
        top = Math.min(top, item.designed.top);
        right = Math.max(right, item.designed.left + item.designed.width);
        bottom = Math.max(bottom, item.designed.top + item.designed.height);
      });
      desktop.dataset.extent = [left, top, right, bottom].join(' ');
      var fitted = fitDesktop();
      Desktop.scale = fitted.scale;
      Desktop.origin = fitted.origin;
      Desktop.fitted = true;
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
        Desktop.place(window.element, Math.round(x), Math.round(y));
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
  },

  tyupalka_page_end__deps: ['$Desktop'],
  tyupalka_page_end: function() {
    document.getElementById('desktop').hidden = true;
    var ended = document.getElementById('ended');
    ended.hidden = false;
    ended.querySelector('button').focus();
  },

  tyupalka_window_new__deps: ['$Desktop', 'tyupalka_close'],
  tyupalka_window_new: function(form, caption, left, top, width, height, rgb, icon, iconWidth,
                                iconHeight, main) {
    var element = document.createElement('section');
    element.className = 'window';
    element.hidden = true;
    element.setAttribute('role', 'dialog');
    Desktop.place(element, left, top, width, height);
    var title = document.createElement('div');
    title.className = 'title';
    var iconCanvas = Desktop.canvas(icon, iconWidth, iconHeight);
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
    element.append(title, client, told);
    document.getElementById('desktop').append(element);
    if (main) document.title = text.textContent;

    var item = {element: element, client: client, told: told, form: form,
                designed: {left: left, top: top, width: width, height: height}};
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
    item.element.querySelectorAll('canvas').forEach(function(canvas) {
      if (!canvas.image) return;
      canvas.getContext('2d').putImageData(canvas.image, 0, 0);
      canvas.image = null;
    });
    if (!Desktop.fitted) Desktop.fit();
    Desktop.raise(item);
    Desktop.activate(item);
  },

  tyupalka_window_activate__deps: ['$Desktop'],
  tyupalka_window_activate: function(window) {
    Desktop.activate(Desktop.items[window]);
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
    if (glyph && glyphWidth) {
      button.setAttribute('aria-label', UTF8ToString(name));
      button.append(Desktop.canvas(glyph, glyphWidth, glyphHeight));
    } else {
      button.textContent = UTF8ToString(caption);
    }
    Desktop.pressable(button, function() {
      _tyupalka_click(component);
    });
    var handle = Desktop.control(window, component, button, left, top, width, height);
    Desktop.items[handle].clickFocus = true;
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
  tyupalka_label_new: function(window, component, left, top, caption, fontName, pixels, rgb, bold,
                               italic) {
    var label = document.createElement('span');
    label.className = 'label';
    label.textContent = UTF8ToString(caption);
    label.style.font = (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + pixels + 'px "' +
                       UTF8ToString(fontName) + '", "Liberation Sans", Arial, sans-serif';
    label.style.color = Desktop.colour(rgb);
    return Desktop.control(window, component, label, left, top);
  },

  tyupalka_picture_new__deps: ['$Desktop'],
  tyupalka_picture_new: function(window, component, left, top, width, height, pixels,
                                 pictureWidth, pictureHeight, name) {
    var picture = document.createElement('div');
    picture.className = 'picture';
    picture.tabIndex = 0;
    picture.dataset.tabStop = '';
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', UTF8ToString(name));
    picture.append(Desktop.canvas(pixels, pictureWidth, pictureHeight));
    var handle = Desktop.control(window, component, picture, left, top, width, height);
    Desktop.items[handle].clickFocus = true;
    return handle;
  },

  tyupalka_control_move__deps: ['$Desktop'],
  tyupalka_control_move: function(control, left, top) {
    Desktop.place(Desktop.items[control].element, left, top);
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

  tyupalka_control_delete__deps: ['$Desktop'],
  tyupalka_control_delete: function(control) {
    Desktop.items[control].element.remove();
    Desktop.items[control] = null;
  },
});
