// Unsaved work in headless chromium: leaving the page with unsaved changes asks first (the
// browser's own question), and without them does not; the levels are kept in the page's
// storage as it goes, and the next visit offers them: Open brings them back as a file of the
// editor's folder, Discard forgets them.
"use strict";
const lib = require("./page_lib.js");

// Edits level 1 (a brick of the kind given in the first cell) and goes back to the menu.
async function EditLevel(page, brick = "3", counted = /1 solid/) {
  await lib.Answer(page, "1");
  await lib.WaitForTitle(page, /level 1/);
  await page.keyboard.type(brick);
  await lib.WaitForTitle(page, counted);
  await page.keyboard.type("x");
  await lib.WaitForScreen(page, /^\?$/m);
}

// Closes the page as its tab would close, answering the browser's question with leave; true
// when it was asked.
async function Leave(page) {
  let asked = false;
  page.on("dialog", (dialog) => {
    asked = dialog.type() === "beforeunload";
    dialog.accept();
  });
  const closed = new Promise((resolve) => page.on("close", resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
  return asked;
}

async function Visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await lib.WaitForScreen(page, /^Tabrixel Level Editor Version 0\.2$/m);
  return page;
}

lib.RunCases({
  async "leaving asks only with unsaved changes"(browser, url) {
    const { context, page } = await lib.OpenEditor(browser, url);
    await lib.Answer(page, "1");  // a key: the page has been used
    await page.keyboard.type("x");
    await lib.WaitForScreen(page, /^\?$/m);
    if (await Leave(page)) throw new Error("asked on leaving with nothing unsaved");
    const edited = await Visit(context, url);
    await EditLevel(edited);
    if (!(await Leave(edited))) throw new Error("not asked on leaving with unsaved changes");
    await context.close();
  },

  async "the kept levels are offered, opened and discarded"(browser, url) {
    const { context, page } = await lib.OpenEditor(browser, url);
    if (await page.locator("#kept").isVisible()) throw new Error("offered on a first visit");
    await EditLevel(page);
    await Leave(page);

    const next = await Visit(context, url);
    await next.locator("#kept").waitFor({ state: "visible" });
    let downloads = 0;  // the copy becomes a file without a download: no save wrote it
    next.on("download", () => ++downloads);
    await next.click("#kept-open");
    await lib.WaitForScreen(next, /^Tabrixel Level Editor Version 0\.2$/m);
    await lib.Answer(next, "1");
    await lib.WaitForTitle(next, /column 1, row 1: solid .* 1 solid/);
    const names = await next.evaluate(() => FS.readdir(".").filter((n) => /^unsaved-\d{8}-\d{6}\.dat$/.test(n)));
    lib.ExpectEqual("the files the copy became", names.length, 1);
    await next.keyboard.type("x");
    await lib.WaitForScreen(next, /^\?$/m);
    if (await next.locator("#kept").isVisible()) throw new Error("still offered once opened");
    lib.ExpectEqual("downloads of the opened copy", downloads, 0);

    // Edited again and left: offered again, and gone after Discard.
    await EditLevel(next, "1", /1 normal, 0 double-hit, 0 solid/);
    await Leave(next);
    const last = await Visit(context, url);
    await last.locator("#kept").waitFor({ state: "visible" });
    await last.click("#kept-discard");
    await last.locator("#kept").waitFor({ state: "hidden" });
    await last.reload();
    await lib.WaitForScreen(last, /^Tabrixel Level Editor Version 0\.2$/m);
    if (await last.locator("#kept").isVisible()) throw new Error("offered after Discard");
    await context.close();
  },
});
