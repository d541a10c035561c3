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
    args: ["--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required"],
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
