// What the browser tests and the benchmark share: the page's folder served on 127.0.0.1 (by
// a small static server, with the wasm's own type so that it compiles as it streams in),
// Debian's headless chromium driven by playwright-core, and waits on the page's screen text.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
};

// Serves the files of folder; resolves to the server, whose url is server.url.
function Serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

function Chromium() {
  return chromium.launch({
    executablePath: process.env.TABRXED_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // No sandbox as root, and no /dev/shm needed (a chroot may lack it).
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

// The page's mirror of the screen, which a screen reader reads.
function ScreenText(page) {
  return page.locator("#screen-text").textContent();
}

// Waits until the screen text matches pattern; the failure names what it showed instead.
async function WaitForScreen(page, pattern, timeout = 10000) {
  try {
    await page.waitForFunction(
      ([source, flags]) =>
        new RegExp(source, flags).test(document.getElementById("screen-text").textContent),
      [pattern.source, pattern.flags], { timeout, polling: 20 });
  } catch (error) {
    throw new Error(`The screen never showed ${pattern}; it shows:\n${await ScreenText(page)}`);
  }
}

// Waits until the page's title matches pattern.
async function WaitForTitle(page, pattern, timeout = 10000) {
  await page.waitForFunction(([source, flags]) => new RegExp(source, flags).test(document.title),
    [pattern.source, pattern.flags], { timeout, polling: 20 });
}

module.exports = { Serve, Chromium, ScreenText, WaitForScreen, WaitForTitle };

// A fresh profile with the page open at its menu; its downloads are kept.
async function OpenEditor(browser, url) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 800, height: 640 } });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  await WaitForScreen(page, /^Tabrixel Level Editor Version 0\.2$/m);
  return { context, page };
}

// Types text and Enter, as at a prompt.
async function Answer(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

// The page point over canvas pixel (x, y) of the 320x200 graphics screen, which the canvas
// shows in the largest 4:3 rectangle that fits, centred.
async function CanvasPoint(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  const width = Math.min(box.width, (box.height * 4) / 3);
  const height = (width * 3) / 4;
  return {
    x: box.x + (box.width - width) / 2 + ((x + 0.5) * width) / 320,
    y: box.y + (box.height - height) / 2 + ((y + 0.5) * height) / 200,
  };
}

// The middle of a cell of the grid editor's grid (16 x 10 canvas pixels each).
function CellPoint(page, column, row) {
  return CanvasPoint(page, 16 * column + 8, 10 * row + 5);
}

// Does what the keys do, waiting for the download that it starts; resolves to its name and
// bytes.
async function Downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent("download", { timeout: 10000 }), action()]);
  const file = await download.path();
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// The files that the native program writes in a fresh folder for the same keys piped in.
function NativeFiles(program, keys, names) {
  const { execFileSync } = require("child_process");
  const os = require("os");
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tabrxed-native-"));
  execFileSync(program, [], { cwd: folder, input: keys, env: { ...process.env, HOME: folder },
                              stdio: ["pipe", "ignore", "inherit"] });
  const files = {};
  for (const name of names) files[name] = fs.readFileSync(path.join(folder, name));
  fs.rmSync(folder, { recursive: true, force: true });
  return files;
}

// Runs the cases of a test file one after another in one chromium, against the page in
// process.argv[2]; a failure names its case. The exit status is the number of failures.
async function RunCases(cases) {
  const folder = path.resolve(process.argv[2]);
  const server = await Serve(folder);
  const browser = await Chromium();
  let failures = 0;
  for (const [name, run] of Object.entries(cases)) {
    try {
      await run(browser, server.url);
      console.log(`ok: ${name}`);
    } catch (error) {
      ++failures;
      console.log(`FAILED: ${name}\n${error.stack || error}`);
    }
  }
  await browser.close();
  server.close();
  process.exit(failures);
}

function ExpectEqual(what, actual, expected) {
  if (Buffer.isBuffer(actual) ? !actual.equals(expected) : actual !== expected) {
    throw new Error(`${what}: got ${JSON.stringify(String(actual))}, ` +
      `expected ${JSON.stringify(String(expected))}`);
  }
}

Object.assign(module.exports, { OpenEditor, Answer, CanvasPoint, CellPoint, Downloaded,
                                NativeFiles, RunCases, ExpectEqual });
