// The page served on 127.0.0.1 and a real browser driving it: Debian's Chromium over CDP or
// Firefox ESR over WebDriver BiDi, each with a profile and a home of its own.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {after, before} from 'node:test';

const require = createRequire(path.join(process.env.TYUPALKA_NODE_MODULES, 'noop.js'));
export const puppeteer = require('puppeteer-core');

export const site = process.env.TYUPALKA_SITE;
export const browserName = process.env.TYUPALKA_BROWSER ?? 'chromium';

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.png': 'image/png'};

// The strictest policy a host may send that the page must play under.
export const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
                      "style-src 'self' 'unsafe-inline'; img-src 'self' data:";

// A static server of the folder, as any web host, under that policy: the files as they are, with
// their types or the ones given, each sent once `held` of its name has settled. It counts what it
// sends.
export function serve(folder = site, {types: ownTypes = {}, held = () => null} = {}) {
  const server = http.createServer(async (request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
    await held(path.basename(file));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      server.requests.push({url: request.url, status: 404});
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    const extension = path.extname(file);
    server.requests.push({url: request.url, status: 200, bytes: body.length});
    response.writeHead(200, {'Content-Type': ownTypes[extension] ?? types[extension] ?? 'application/octet-stream',
                             'Cache-Control': 'no-store', 'Content-Security-Policy': policy});
    response.end(body);
  });
  server.requests = [];
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

function onPath(...names) {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(folder, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

// The browser's home, profile and caches live in a folder of the test's own, removed at close.
export async function launch(name = browserName, extraArguments = [], firefoxPrefs = {}) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), `tyupalka-${name}-`));
  const env = {...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
               XDG_CACHE_HOME: path.join(home, '.cache')};
  let browser;
  if (name === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', headless: true, env,
      executablePath: process.env.TYUPALKA_FIREFOX ?? onPath('firefox-esr', 'firefox'),
      userDataDir: path.join(home, 'profile'), extraPrefsFirefox: firefoxPrefs,
    });
  } else {
    // Without these Chromium keeps calling its maker's hosts; as root it will not start sandboxed.
    const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--disable-gpu',
                  ...extraArguments];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({
      browser: 'chrome', protocol: 'cdp', headless: true, env, args,
      executablePath: process.env.TYUPALKA_CHROMIUM ?? onPath('chromium', 'chromium-browser'),
      userDataDir: path.join(home, 'profile'),
    });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(home, {recursive: true, force: true});
  };
  return browser;
}

// A browser at a device pixel ratio of its own, as a screen's scale or a zoom sets it: between
// whole ratios an emulated one is drawn otherwise, Chromium's blending edges that its own keeps
// sharp. A page opened with `ownRatio` in its viewport keeps it.
export function launchAt(ratio, name = browserName) {
  return name === 'firefox' ? launch(name, [], {'layout.css.devPixelsPerPx': String(ratio)})
                            : launch(name, [`--force-device-scale-factor=${ratio}`]);
}
export const ownRatio = browserName === 'firefox' ? {} : {deviceScaleFactor: 0};

// The server and the browser of a test file, from before its first test to after its last.
export function session() {
  const opened = {};
  before(async () => {
    opened.server = await serve();
    opened.browser = await launch();
  });
  after(async () => {
    await opened.browser?.close();
    opened.server?.close();
  });
  return opened;
}
