// The page's files in headless chromium: a save and the three exports each start a download
// whose bytes are those the native program (process.argv[3]) writes for the same keys; a file
// brought in with the button (or dropped) is loaded by choice 4; the files stay after a reload.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./page_lib.js");
const native = path.resolve(process.argv[3]);

const kExports = [["6", "U.ASM"], ["7", "R.ASM"], ["8", "T.ASM"]];

// Loads the file by choice 4 and opens level 1, whose first cell holds the only brick, solid.
async function LoadShowsBrick(page, name) {
  await lib.Answer(page, "4");
  await lib.WaitForScreen(page, /File name :$/m);
  await lib.Answer(page, name);
  await lib.WaitForScreen(page, /^\?$/m);
  await lib.Answer(page, "1");
  await lib.WaitForTitle(page, /column 1, row 1: solid .* 1 solid/);
}

lib.RunCases({
  async "a save and the exports download the native program's bytes"(browser, url) {
    const expected = lib.NativeFiles(native,
      "1\r\0M3\0P\0P2x5\rLEVELS.DAT\r" +
      kExports.map(([choice, name]) => `${choice}\r${name}\rBricks\rHi\r`).join("") + "9\ry\r",
      ["LEVELS.DAT", ...kExports.map(([, name]) => name)]);
    const { page } = await lib.OpenEditor(browser, url);
    await lib.Answer(page, "1");
    await lib.WaitForTitle(page, /level 1/);
    for (const key of ["ArrowRight", "3", "ArrowDown", "ArrowDown", "2", "x"]) {
      await page.keyboard.press(key);
    }
    await lib.WaitForScreen(page, /^\?$/m);
    await lib.Answer(page, "5");
    await lib.WaitForScreen(page, /File name :$/m);
    const saved = await lib.Downloaded(page, () => lib.Answer(page, "LEVELS.DAT"));
    lib.ExpectEqual("the saved file's name", saved.name, "LEVELS.DAT");
    lib.ExpectEqual("the saved bytes", saved.bytes, expected["LEVELS.DAT"]);
    for (const [choice, name] of kExports) {
      await lib.WaitForScreen(page, /^\?$/m);
      await lib.Answer(page, choice);
      await lib.WaitForScreen(page, /File name :$/m);
      await lib.Answer(page, name);
      await lib.Answer(page, "Bricks");
      const exported = await lib.Downloaded(page, () => lib.Answer(page, "Hi"));
      lib.ExpectEqual(`the name of export ${choice}`, exported.name, name);
      lib.ExpectEqual(`the bytes of export ${choice}`, exported.bytes, expected[name]);
    }
  },

  async "a file brought in loads, and files stay after a reload"(browser, url) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tabrxed-bring-"));
    const file = path.join(folder, "Mine.dat");
    // Level 1's first cell a solid brick, the rest empty.
    fs.writeFileSync(file, " 3 \r\n" + " 0 \r\n".repeat(383));
    const { page } = await lib.OpenEditor(browser, url);
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"),
                                         page.click("#bring")]);
    await chooser.setFiles(file);
    await page.waitForFunction(() => FS.analyzePath("/home/web_user/Mine.dat").exists);
    // A file dropped on the page comes in the same way.
    await page.evaluate(() => {
      const dropped = new DataTransfer();
      dropped.items.add(new File(["dropped"], "Dropped.txt"));
      document.getElementById("canvas").dispatchEvent(
        new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => FS.analyzePath("/home/web_user/Dropped.txt").exists);
    lib.ExpectEqual("the dropped file's bytes",
      await page.evaluate(() => FS.readFile("/home/web_user/Dropped.txt", { encoding: "utf8" })), "dropped");
    await page.locator("#canvas").focus();
    await LoadShowsBrick(page, "Mine.dat");
    await page.keyboard.type("x");
    // Saved under another name, then the page reloaded: both files are there.
    await lib.Answer(page, "5");
    await lib.WaitForScreen(page, /File name :$/m);
    await lib.Downloaded(page, () => lib.Answer(page, "COPY.DAT"));
    await lib.WaitForScreen(page, /^\?$/m);
    await page.waitForFunction(() => Module.tabrxedFilesStored());
    await page.reload();
    await lib.WaitForScreen(page, /^Tabrixel Level Editor Version 0\.2$/m);
    const names = await page.evaluate(() => FS.readdir("/home/web_user").filter((n) => !n.startsWith(".")).sort());
    lib.ExpectEqual("the files after a reload", names.join(" "), "COPY.DAT Dropped.txt Mine.dat");
    await LoadShowsBrick(page, "COPY.DAT");
    fs.rmSync(folder, { recursive: true, force: true });
  },
});
