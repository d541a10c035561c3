// The browser build's budgets, measured in Debian's headless chromium on loopback: the size of
// tabrxed.wasm (and gzipped), the first menu after the navigation starts (the page's mark
// tabrxed-first-frame), a key on the canvas until the screen shows it, and the main thread's
// share while the page idles at the menu. Prints the rows of the README's table.
// Usage: node bench/browser_budgets.js WEB_FOLDER   (bench/browser runs it on a fresh build)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const lib = require("../tests/browser/page_lib.js");

const kLoads = 10;
const kKeys = 40;
const kIdleMs = 5000;

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function FirstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("tabrxed-first-frame").length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName("tabrxed-first-frame")[0].startTime));
    await context.close();
  }
  return times;
}

// From the key's event to the change of the screen it brings (a digit typed at the menu's
// prompt, then Backspace), on the page's own clock.
async function KeyTimes(page) {
  await page.evaluate(() => {
    window.benchKeys = [];
    document.addEventListener("keydown", (event) => { window.benchPressed = event.timeStamp; }, true);
    new MutationObserver(() => {
      if (window.benchPressed !== undefined) {
        window.benchKeys.push(performance.now() - window.benchPressed);
        window.benchPressed = undefined;
      }
    }).observe(document.getElementById("screen-text"), { childList: true, characterData: true, subtree: true });
  });
  for (let i = 0; i < kKeys; ++i) {
    await page.keyboard.press(i % 2 === 0 ? "5" : "Backspace");
    await lib.WaitForScreen(page, i % 2 === 0 ? /^\? 5$/m : /^\?$/m);
  }
  return page.evaluate(() => window.benchKeys);
}

// The main thread's busy time over an idle stretch, from chromium's own task accounting.
async function IdleShare(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value;
  };
  const before = await busy();
  const start = Date.now();
  await page.waitForTimeout(kIdleMs);
  const after = await busy();
  return (after - before) / ((Date.now() - start) / 1000);
}

(async () => {
  const folder = path.resolve(process.argv[2]);
  const wasm = fs.readFileSync(path.join(folder, "tabrxed.wasm"));
  const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
  const server = await lib.Serve(folder);
  const browser = await lib.Chromium();
  const frames = await FirstFrames(browser, server.url);
  const { page } = await lib.OpenEditor(browser, server.url);
  const keys = await KeyTimes(page);
  const idle = await IdleShare(page);
  await browser.close();
  server.close();
  const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
  console.log(`| tabrxed.wasm, gzipped (budget 400 KB, 130 KB) | ${kb(wasm.length)}, ${kb(gzipped)} |`);
  console.log(`| first menu after the navigation starts, loopback, median / largest of ${kLoads} (budget 100 ms) | ` +
    `${Median(frames).toFixed(1)} / ${Math.max(...frames).toFixed(1)} ms |`);
  console.log(`| a key on the canvas to the screen, median / largest of ${kKeys} (budget 20 ms) | ` +
    `${Median(keys).toFixed(1)} / ${Math.max(...keys).toFixed(1)} ms |`);
  console.log(`| main thread of an idle page, menu prompt (budget 1%) | ${(idle * 100).toFixed(2)}% |`);
})();
