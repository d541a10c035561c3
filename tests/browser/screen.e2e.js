// The page's screen in headless chromium: the menu's lines in the screen-text mirror and the
// title, a level edited by keys and by the mouse (the grid editor's status in the title names
// each brick), and a device named at a prompt, which the page does not have.
"use strict";
const lib = require("./page_lib.js");

lib.RunCases({
  async "the menu is read out and titled"(browser, url) {
    const { page } = await lib.OpenEditor(browser, url);
    const lines = (await lib.ScreenText(page)).split("\n");
    lib.ExpectEqual("the lines of the mirror", lines.length, 25);
    lib.ExpectEqual("its first line", lines[0], "Tabrixel Level Editor Version 0.2");
    lib.ExpectEqual("its last choice", lines[10], "9 - Exit this brilliant editor");
    lib.ExpectEqual("the mirror is polite", await page.locator("#screen-text").getAttribute("aria-live"),
      "polite");
    await lib.WaitForTitle(page, /^Tabrixel Level Editor Version 0\.2$/);
  },

  async "a level edited by keys and by the mouse"(browser, url) {
    const { page } = await lib.OpenEditor(browser, url);
    await lib.Answer(page, "1");
    await lib.WaitForTitle(page, /level 1 - column 1, row 1: empty/);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.type("3");
    await lib.WaitForTitle(page, /column 2, row 1: solid - brush solid - 0 normal, 0 double-hit, 1 solid/);
    // The left button stores the brush's brick, a drag every cell on the way; the right one
    // removes bricks.
    const from = await lib.CellPoint(page, 4, 3);
    const to = await lib.CellPoint(page, 7, 3);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 6 });
    await page.mouse.up();
    await lib.WaitForTitle(page, /column 7, row 3: solid .* 5 solid/);
    const off = await lib.CellPoint(page, 2, 1);
    await page.mouse.click(off.x, off.y, { button: "right" });
    await lib.WaitForTitle(page, /column 2, row 1: empty .* 4 solid/);
    // Ctrl+Z takes the removal back.
    await page.keyboard.press("Control+z");
    await lib.WaitForTitle(page, /5 solid/);
    await page.keyboard.type("x");
    await lib.WaitForScreen(page, /^9 - Exit this brilliant editor$/m);
    lib.ExpectEqual("errors on the page", page.errors.join("\n"), "");
  },

  async "full screen, and the bell for a character the PC cannot type"(browser, url) {
    const { page } = await lib.OpenEditor(browser, url);
    await page.evaluate(() => {
      window.bells = 0;
      const ring = Module.tabrxedPage.bell;
      Module.tabrxedPage.bell = () => {
        ++window.bells;
        ring();
      };
    });
    await page.locator("#canvas").focus();
    await page.keyboard.press("Alt+Enter");
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById("screen"));
    await page.keyboard.press("Alt+Enter");
    await page.waitForFunction(() => document.fullscreenElement === null);
    // The button fills the screen with the editor's screen alone, which Alt+Enter leaves.
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById("screen"));
    await page.keyboard.press("Alt+Enter");
    await page.waitForFunction(() => document.fullscreenElement === null);
    // Alt+Enter is the page's: nothing reached the menu's prompt.
    lib.ExpectEqual("the prompt after Alt+Enter", (await lib.ScreenText(page)).split("\n")[11], "?");
    await page.evaluate(() => document.getElementById("canvas").dispatchEvent(
      new KeyboardEvent("keydown", { key: "€", code: "KeyE", bubbles: true })));
    await page.waitForFunction(() => window.bells === 1);
  },

  async "devices are unavailable"(browser, url) {
    const { page } = await lib.OpenEditor(browser, url);
    for (const device of ["LPT1:", "COM2:"]) {
      await lib.Answer(page, "5");
      await lib.WaitForScreen(page, /File name :$/m);
      // Typed characters go through code page 437 and back; Backspace takes them away.
      await page.evaluate(() => {
        // As a keyboard with these keys gives them (playwright's own typing skips the key press).
        for (const key of ["é", "½"]) {
          document.getElementById("canvas").dispatchEvent(
            new KeyboardEvent("keydown", { key, code: "Digit2", bubbles: true }));
        }
      });
      await lib.WaitForScreen(page, /^File name : é½$/m);
      await page.keyboard.press("Backspace");
      await page.keyboard.press("Backspace");
      await lib.Answer(page, device);
      await lib.WaitForScreen(page, /^Device unavailable in module TABRXED/m);
      await page.keyboard.press("Enter");
      await lib.WaitForScreen(page, /^\?$/m);
    }
  },
});
