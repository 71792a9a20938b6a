// The page's own start, before the program has come: it fits and paints the first frame written
// into the page, compiles the WebAssembly while the program's script loads, keeps what the player
// does until the program takes the frame over, and says on the page why a load failed. Only
// fitDesktop and Module are the program's to see.

// The part of the desktop the windows stand on, its extent in CSS pixels, fits the viewport: as
// laid out, unless the viewport is too small for it.
function fitDesktop() {
  var desktop = document.getElementById('desktop');
  var extent = desktop.dataset.extent.split(' ').map(Number);
  var left = extent[0], top = extent[1], right = extent[2], bottom = extent[3];
  var margin = 8, scale = 1, origin = {x: 0, y: 0};
  // The layout viewport: a phone's visual one is known only once laid out.
  var width = document.documentElement.clientWidth;
  var height = document.documentElement.clientHeight;
  if (right + margin > width || bottom + margin > height) {
    origin = {x: left - margin, y: top - margin};
    scale = Math.min(1, width / (right - left + 2 * margin), height / (bottom - top + 2 * margin));
  }
  desktop.style.transform = 'scale(' + scale + ') translate(' + -origin.x + 'px, ' + -origin.y + 'px)';
  // What a finger's reach is in the desktop's pixels.
  desktop.style.setProperty('--scale', scale);
  return {scale: scale, origin: origin};
}

(function() {
var note = document.getElementById('status');
// The first frame stays, dimmed, so that it does not pass for a game that plays.
function failed(text) {
  document.getElementById('desktop').classList.add('failed');
  note.textContent = 'Игра не загрузилась: ' + text;
  note.className = 'failed';
  note.setAttribute('role', 'alert');
}

// Chromium lets a page opened as a file load no file of its own but scripts.
function fetchFailed() {
  failed(location.protocol === 'file:'
             ? 'этот браузер не даёт странице, открытой как файл, загрузить tyupalka.wasm. ' +
                   'Откройте её с веб-сервера: например, python3 -m http.server в её папке.'
             : 'нет связи с сервером, tyupalka.wasm не получен.');
}

// A host that sends the WebAssembly as another type gets it compiled from its bytes, which
// streaming compilation refuses.
var fetching = fetch('tyupalka.wasm').catch(function() {
  fetchFailed();
  return null;
});
var compiling = fetching.then(function(response) {
  // Told already.
  if (!response) throw fetching;
  if (!response.ok) throw new Error('сервер ответил ' + response.status + ' на tyupalka.wasm.');
  var type = response.headers.get('Content-Type') || '';
  if (type.split(';')[0].trim() === 'application/wasm') return WebAssembly.compileStreaming(response);
  return response.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
});
compiling.catch(function(error) {
  if (error === fetching) return;
  if (error instanceof WebAssembly.CompileError) failed('tyupalka.wasm — не программа WebAssembly.');
  else failed(error.message);
});

window.Module = {
  thisProgram: 'tyupalka',
  instantiateWasm: function(imports, receive) {
    compiling.then(function(module) { return WebAssembly.instantiate(module, imports); })
      .then(receive, function(error) {
        if (error instanceof WebAssembly.LinkError) failed('tyupalka.wasm не подходит к tyupalka.js.');
      });
    return {};
  },
};

// What the player clicks and types on the first frame is played once the program has built its
// own: a click on the same place of the same window, a key where the program has put the focus.
var early = [];
function placeOf(element) {
  var path = [];
  for (; element && !element.classList.contains('window'); element = element.parentElement) {
    if (!element.parentElement) return null;
    path.unshift([].indexOf.call(element.parentElement.children, element));
  }
  return element && {caption: element.querySelector('.caption').textContent, path: path};
}
function elementAt(place) {
  var window = [].find.call(document.querySelectorAll('#desktop .window'), function(window) {
    return window.querySelector('.caption').textContent === place.caption;
  });
  return place.path.reduce(function(element, index) { return element && element.children[index]; }, window);
}
function keep(event) {
  if (event.type === 'keydown' && (event.ctrlKey || event.altKey || event.metaKey || /^F\d+$/.test(event.key)))
    return;
  event.preventDefault();
  event.stopPropagation();
  var place = event.type === 'click' && placeOf(event.target);
  if (event.type === 'keydown' || place) early.push({type: event.type, place: place, event: event});
}
function replay() {
  early.forEach(function(act) {
    if (act.type === 'keydown') {
      var e = act.event, focused = document.activeElement;
      var unheard = focused.dispatchEvent(new KeyboardEvent('keydown', {
        key: e.key, code: e.code, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey,
        metaKey: e.metaKey, bubbles: true, cancelable: true}));
      // The browser's own press of a button by Space follows no made-up key.
      if (unheard && e.key === ' ' && focused.tagName === 'BUTTON') focused.click();
      return;
    }
    var target = elementAt(act.place);
    if (!target) return;
    // A press on the title bar only activates: a drag needs a pointer that is down.
    var title = target.closest('.title');
    var pressed = title && !target.closest('.close') ? title.parentElement : target;
    pressed.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true, cancelable: true, isPrimary: true}));
    target.click();
  });
}
function broke(event) {
  failed('tyupalka.js остановился: ' + event.message);
}
document.addEventListener('click', keep, true);
document.addEventListener('keydown', keep, true);
window.addEventListener('error', broke);

var desktop = document.getElementById('desktop');
// The program takes the frame over in one task; its windows are all there once it has ended.
new MutationObserver(function(changes, observer) {
  if (desktop.hasAttribute('aria-busy')) return;
  observer.disconnect();
  document.removeEventListener('click', keep, true);
  document.removeEventListener('keydown', keep, true);
  window.removeEventListener('error', broke);
  note.hidden = true;
  replay();
}).observe(desktop, {attributes: true, attributeFilter: ['aria-busy']});

document.getElementById('again').addEventListener('click', function() {
  location.reload();
});

fitDesktop();
// The first frame's pictures, before the first paint. A loop over atob costs the renderer
// megabytes that Uint8Array.fromBase64 does not.
document.querySelectorAll('canvas[data-pixels]').forEach(function(canvas) {
  var text = canvas.dataset.pixels;
  var bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), function(c) {
    return c.charCodeAt(0);
  });
  var image = new ImageData(new Uint8ClampedArray(bytes.buffer), canvas.width, canvas.height);
  canvas.getContext('2d').putImageData(image, 0, 0);
  canvas.removeAttribute('data-pixels');
});

var program = document.createElement('script');
program.src = 'tyupalka.js';
program.addEventListener('error', function() {
  failed('сервер не отдал tyupalka.js.');
});
document.body.append(program);
})();
