// Writes the game's first frame into its page when the program is built: the program runs under
// node on a small document of its own, and the windows it shows are written into the page's
// desktop, their pictures' pixels with them, so that the first paint waits for no file. The
// page's script replaces them with the windows it builds itself. The game window's icon is the
// tab's, a PNG in the page.
//   node prerender.mjs <folder of tyupalka.js and tyupalka.wasm> <page> <page written>
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import zlib from 'node:zlib';

const [folder, pageIn, pageOut] = process.argv.slice(2);

const hyphenated = name => name.replace(/[A-Z]/g, letter => '-' + letter.toLowerCase());

class Style {
  setProperty(name, value) { this[name] = value; }
  get cssText() {
    return Object.entries(this).map(([name, value]) => `${hyphenated(name)}: ${value}`).join('; ');
  }
}

const listeners = new Map();
function listen(type, listener) {
  listeners.set(type, [...(listeners.get(type) ?? []), listener]);
}

class Element {
  constructor(tag) {
    this.tagName = tag;
    this.attributes = new Map();
    this.children = [];
    this.parentElement = null;
    this.style = new Style();
    this.dataset = new Proxy({}, {set: (_, name, value) => (this.setAttribute(`data-${hyphenated(name)}`, value), true)});
    this.classList = {
      add: name => this.classList.toggle(name, true),
      toggle: (name, on) => {
        const names = new Set(this.className.split(' ').filter(Boolean));
        if (on) names.add(name);
        else names.delete(name);
        this.className = [...names].join(' ');
      },
    };
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  removeAttribute(name) { this.attributes.delete(name); }
  get className() { return this.getAttribute('class') ?? ''; }
  set className(value) { this.setAttribute('class', value); }
  get id() { return this.getAttribute('id') ?? ''; }
  set id(value) { this.setAttribute('id', value); }
  set type(value) { this.setAttribute('type', value); }
  set tabIndex(value) { this.setAttribute('tabindex', value); }
  get hidden() { return this.attributes.has('hidden'); }
  set hidden(value) {
    if (value) this.setAttribute('hidden', '');
    else this.removeAttribute('hidden');
  }
  set textContent(value) { this.children = [String(value)]; }
  get textContent() { return this.children.map(child => typeof child === 'string' ? child : child.textContent).join(''); }
  set innerHTML(value) { this.children = [{markup: value}]; }
  replaceChildren() {
    this.children = [];
  }
  append(...children) {
    for (const child of children) {
      child.parentElement = this;
      this.children.push(child);
    }
  }
  get isConnected() { return this.parentElement !== null; }
  contains(other) {
    for (; other; other = other.parentElement) if (other === this) return true;
    return false;
  }
  descendants() {
    return this.children.filter(child => child instanceof Element).flatMap(child => [child, ...child.descendants()]);
  }
  // Only the selectors the page's script asks for.
  querySelectorAll(selector) {
    const tests = {
      'canvas': element => element.tagName === 'canvas',
      '[data-tab-stop]:not([hidden])': element => element.attributes.has('data-tab-stop') && !element.hidden,
    };
    if (!tests[selector]) throw new Error(`no selector ${selector}`);
    return this.descendants().filter(tests[selector]);
  }
  querySelector(selector) { return this.querySelectorAll(selector)[0] ?? null; }
  addEventListener() {}
  focus() {
    document.activeElement = this;
    for (const listener of listeners.get('focusin') ?? []) listener({target: this});
  }
  getContext() {
    return {putImageData: image => (this.drawn = image)};
  }
}

const document = {
  activeElement: null,
  // The viewport is unknown here: of no size.
  documentElement: {clientWidth: 0, clientHeight: 0},
  title: '',
  body: new Element('body'),
  createElement: tag => new Element(tag),
  getElementById: id => document.body.descendants().find(element => element.id === id) ?? null,
  addEventListener: listen,
};
const desktop = new Element('div');
desktop.id = 'desktop';
document.body.append(desktop);

const escape = text => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

function markup(node) {
  if (typeof node === 'string') return escape(node);
  if (node.markup) return node.markup;
  const attributes = new Map(node.attributes);
  if (node.tagName === 'canvas') {
    attributes.set('width', String(node.drawn.width));
    attributes.set('height', String(node.drawn.height));
    attributes.set('data-pixels', Buffer.from(node.drawn.data.buffer).toString('base64'));
  }
  if (!node.className) attributes.delete('class');
  if (node.style.cssText) attributes.set('style', node.style.cssText);
  if (node === document.activeElement) attributes.set('autofocus', '');
  // Only a picture of the first frame until the program takes it over.
  if (node === desktop) attributes.set('aria-busy', 'true');
  const opening = [node.tagName, ...[...attributes].map(([name, value]) => value === '' ? name : `${name}="${escape(value)}"`)];
  const children = node === desktop ? node.children.filter(window => !window.hidden) : node.children;
  return `<${opening.join(' ')}>${children.map(markup).join('')}</${node.tagName}>`;
}

class ImageData {
  constructor(width, height) {
    Object.assign(this, {width, height, data: new Uint8ClampedArray(4 * width * height)});
  }
}

const wasm = fs.readFileSync(path.join(folder, 'tyupalka.wasm'));
const context = vm.createContext({
  document, ImageData, WebAssembly, TextDecoder, console, addEventListener() {},
  matchMedia: () => ({addEventListener() {}}),
  // The viewport is the player's, unknown here: the page fits the first frame when it loads.
  fitDesktop: () => ({scale: 1, origin: {x: 0, y: 0}}),
  Module: {
    thisProgram: 'tyupalka',
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(({instance, module}) => receive(instance, module));
      return {};
    },
  },
});
context.window = context;
vm.runInContext(fs.readFileSync(path.join(folder, 'tyupalka.js'), 'utf8'), context);
const shownWindows = () => desktop.children.filter(window => !window.hidden);
for (let waited = 0; !shownWindows().length; waited += 10) {
  if (waited > 10000) throw new Error('the program showed no window');
  await new Promise(resolve => setTimeout(resolve, 10));
}
function png({width, height, data}) {
  const chunk = (type, body) => {
    const typed = Buffer.concat([Buffer.from(type), body]);
    const framing = Buffer.alloc(8);
    framing.writeUInt32BE(body.length, 0);
    framing.writeUInt32BE(zlib.crc32(typed), 4);
    return Buffer.concat([framing.subarray(0, 4), typed, framing.subarray(4)]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6], 8);
  const bytes = Buffer.from(data.buffer);
  const rows = [];
  for (let y = 0; y < height; ++y) rows.push(Buffer.of(0), bytes.subarray(4 * width * y, 4 * width * (y + 1)));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}
const gameWindow = shownWindows().find(window => window.textContent.startsWith(document.title));
const icon = gameWindow.descendants().find(element => element.className === 'icon');

const page = fs.readFileSync(pageIn, 'utf8');
const placeholder = '<div id="desktop"></div>';
if (!page.includes(placeholder)) throw new Error(`no ${placeholder} in ${pageIn}`);
fs.writeFileSync(pageOut, page.replace(placeholder, markup(desktop))
                              .replace(/<title>.*<\/title>/, `<title>${escape(document.title)}</title>`)
                              .replace('<link rel="icon" href="data:,">',
                                       `<link rel="icon" href="data:image/png;base64,${png(icon.drawn).toString('base64')}">`));
