// The page around tabrxed's browser build: the queue of the page's events that the browser
// host waits for, the canvas it draws into, the files (the home folder, which is also the
// current folder, kept in the browser's IndexedDB), a download of every file the program writes,
// files brought in from the user's computer, and the unsaved levels kept as the page is hidden.
"use strict";

(function () {
  const kHome = "/home/web_user";
  // What the program keeps for itself in the home folder (its recovery files) is not offered
  // as a download: a path with a part that starts with a dot.
  const kKeptKey = "tabrxed-kept-levels";
  const kOpenKeptKey = "tabrxed-open-kept";
  const kKeyEvent = 1, kPointerEvent = 2, kWheelEvent = 3, kResizeEvent = 4;
  const kAltBit = 1, kAltGraphBit = 2, kCtrlBit = 4, kShiftBit = 8;

  const canvas = document.getElementById("canvas");
  const context = canvas.getContext("2d", { alpha: false });
  const screenText = document.getElementById("screen-text");
  const screen = document.getElementById("screen");
  let image = null;
  const queue = [];
  let wake = null;
  let wakeTimer = 0;
  let unsaved = false;
  let running = false;
  const written = new Set();
  let changed = false;
  let syncing = false;
  let syncAgain = false;

  function push(event) {
    queue.push(event);
    if (wake) {
      const resolve = wake;
      wake = null;
      clearTimeout(wakeTimer);
      resolve();
    }
  }

  // ---- Files ----
  function isOwnFile(path) {
    return path.split("/").some((part) => part.startsWith("."));
  }

  function syncFiles() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error("tabrxed: the files could not be stored", error);
      if (syncAgain) {
        syncAgain = false;
        syncFiles();
      }
    });
  }

  function download(path) {
    let bytes;
    try {
      if (!FS.isFile(FS.stat(path).mode)) return;
      bytes = FS.readFile(path);
    } catch (error) {
      return;  // gone again
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Called whenever the program waits: what it has written since is complete by now.
  function settleFiles() {
    for (const path of written) {
      if (!isOwnFile(path)) download(path);
    }
    written.clear();
    if (changed) {
      changed = false;
      syncFiles();
    }
  }

  // Every change to the files passes through these calls of emscripten's file system.
  function watchFiles() {
    const after = (name, note) => {
      const call = FS[name];
      FS[name] = function (...args) {
        const result = call.apply(this, args);
        changed = true;
        if (note) note(...args);
        return result;
      };
    };
    // The program's calls name paths relative to the current folder.
    const absolute = (path) => (path.startsWith("/") ? path : PATH.normalize(FS.cwd() + "/" + path));
    after("write", (stream) => written.add(stream.path));
    after("rename", (from, to) => {
      if (written.delete(absolute(from))) written.add(absolute(to));
    });
    after("unlink", (path) => written.delete(absolute(path)));
    for (const name of ["mkdir", "rmdir", "truncate", "ftruncate", "chmod", "fchmod"]) {
      after(name);
    }
  }

  async function bringIn(files) {
    for (const file of files) {
      const name = file.name.replace(/[\/\0]/g, "_");
      const bytes = new Uint8Array(await file.arrayBuffer());
      FS.writeFile(FS.cwd() + "/" + name, bytes);
    }
    written.clear();  // brought in, not written by the program
    changed = false;
    syncFiles();
    canvas.focus();
  }

  // ---- The unsaved levels ----
  function keepUnsaved() {
    if (!running) return;
    const size = Module._tabrxed_take_unsaved();
    if (size < 0) return;
    const data = Module._tabrxed_unsaved_data();
    let text = "";
    for (let i = 0; i < size; ++i) text += String.fromCharCode(HEAPU8[data + i]);
    try {
      localStorage.setItem(kKeptKey, JSON.stringify({ time: Date.now(), bytes: btoa(text) }));
    } catch (error) {
      console.error("tabrxed: the unsaved levels could not be kept", error);
    }
  }

  function keptCopy() {
    try {
      const kept = JSON.parse(localStorage.getItem(kKeptKey) || "null");
      return kept && typeof kept.bytes === "string" ? kept : null;
    } catch (error) {
      return null;
    }
  }

  function twoDigits(n) {
    return String(n).padStart(2, "0");
  }

  // The kept copy becomes a file of the current folder, named by when it was kept, and the
  // program starts with it.
  function openKept(kept) {
    const when = new Date(kept.time);
    const name = "unsaved-" + when.getFullYear() + twoDigits(when.getMonth() + 1) +
      twoDigits(when.getDate()) + "-" + twoDigits(when.getHours()) +
      twoDigits(when.getMinutes()) + twoDigits(when.getSeconds()) + ".dat";
    const text = atob(kept.bytes);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    FS.writeFile(kHome + "/" + name, bytes);
    syncFiles();
    return name;
  }

  function offerKept() {
    const kept = keptCopy();
    if (!kept) return;
    const line = document.getElementById("kept");
    document.getElementById("kept-text").textContent =
      "Unsaved levels were kept from your last visit (" + new Date(kept.time).toLocaleString() + ").";
    line.classList.add("shown");
    // The copy goes with the reload in the tab's own storage: work unsaved now is kept in its
    // place as the page goes (and offered next), and the browser asks first as on any leaving.
    document.getElementById("kept-open").onclick = () => {
      sessionStorage.setItem(kOpenKeptKey, JSON.stringify(kept));
      localStorage.removeItem(kKeptKey);
      location.reload();
    };
    document.getElementById("kept-discard").onclick = () => {
      localStorage.removeItem(kKeptKey);
      line.classList.remove("shown");
      canvas.focus();
    };
  }

  // ---- The screen ----
  function resizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    image = null;
    push({ kind: kResizeEvent });
  }

  function modifiers(event) {
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    let bits = event.shiftKey ? kShiftBit : 0;
    if (altGraph) return bits | kAltGraphBit;
    if (event.altKey) bits |= kAltBit;
    if (event.ctrlKey) bits |= kCtrlBit;
    return bits;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (screen.requestFullscreen) {
      screen.requestFullscreen().catch(() => {});
    }
    canvas.focus();
  }

  function pointerPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - rect.left) * canvas.width / Math.max(1, rect.width)),
      y: Math.floor((event.clientY - rect.top) * canvas.height / Math.max(1, rect.height)),
    };
  }

  function pointerEvent(event) {
    const point = pointerPoint(event);
    push({ kind: kPointerEvent, x: point.x, y: point.y, buttons: event.buttons & 3,
           modifiers: modifiers(event) });
  }

  function listen() {
    document.addEventListener("keydown", (event) => {
      if (event.target instanceof HTMLButtonElement || event.target instanceof HTMLInputElement) {
        return;
      }
      if (event.metaKey) return;  // the system's own keys
      if (event.key === "Enter" && event.altKey) {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
      }
      event.preventDefault();
      push({ kind: kKeyEvent, key: event.key, code: event.code, modifiers: modifiers(event) });
    });
    canvas.addEventListener("pointerdown", (event) => {
      canvas.focus();
      canvas.setPointerCapture(event.pointerId);
      event.preventDefault();
      pointerEvent(event);
    });
    canvas.addEventListener("pointerup", pointerEvent);
    canvas.addEventListener("pointermove", pointerEvent);
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    canvas.addEventListener("wheel", (event) => {
      event.preventDefault();
      if (event.deltaY === 0) return;
      const lines = event.deltaMode === 0 ? event.deltaY / 100 : event.deltaY / 3;
      const notches = -Math.sign(lines) * Math.min(32, Math.max(1, Math.round(Math.abs(lines))));
      const point = pointerPoint(event);
      push({ kind: kWheelEvent, x: point.x, y: point.y, buttons: event.buttons & 3,
             modifiers: (notches << 8) | modifiers(event) });
    }, { passive: false });
    new ResizeObserver(resizeCanvas).observe(canvas);
    document.getElementById("fullscreen").onclick = toggleFullscreen;
    const input = document.getElementById("bring-input");
    document.getElementById("bring").onclick = () => input.click();
    input.onchange = () => {
      bringIn(Array.from(input.files));
      input.value = "";
    };
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      document.body.classList.add("dropping");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      document.body.classList.remove("dropping");
      if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        bringIn(Array.from(event.dataTransfer.files));
      }
    });
    window.addEventListener("beforeunload", (event) => {
      if (!unsaved) return;
      event.preventDefault();
      event.returnValue = "";
    });
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") keepUnsaved();
    });
    window.addEventListener("pagehide", keepUnsaved);
  }

  // ---- What the browser host calls ----
  const page = {
    wait(timeoutMs) {
      settleFiles();
      if (queue.length > 0) return Promise.resolve();
      // A negative time-out is no limit: only an event wakes the page.
      return new Promise((resolve) => {
        wake = resolve;
        if (timeoutMs < 0) return;
        wakeTimer = setTimeout(() => {
          wake = null;
          resolve();
        }, timeoutMs);
      });
    },
    nextEvent() {
      return queue.shift();
    },
    canvasSize() {
      return { width: canvas.width, height: canvas.height };
    },
    putPixels(pixels, width, height, x, y, w, h) {
      if (!image || image.width !== width || image.height !== height) {
        image = context.createImageData(width, height);
        image.data.set(pixels);
      } else {
        for (let row = y; row < y + h; ++row) {
          const start = (row * width + x) * 4;
          image.data.set(pixels.subarray(start, start + w * 4), start);
        }
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    },
    setTitle(title) {
      document.title = title || "tabrxed";
    },
    setScreenText(text) {
      screenText.textContent = text;
    },
    bell() {
      try {
        const audio = page.audio || (page.audio = new AudioContext());
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.type = "square";
        tone.frequency.value = 880;
        gain.gain.value = 0.1;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.12);
      } catch (error) {
        // No sound here: the bell stays silent.
      }
    },
    setUnsaved(value) {
      unsaved = value;
    },
    firstFrame() {
      performance.mark("tabrxed-first-frame");
    },
  };

  // ---- Start ----
  window.Module = {
    tabrxedPage: page,
    // Whether every change to the files is in IndexedDB (for tests and anyone waiting on it).
    tabrxedFilesStored: () => !changed && !syncing,
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [() => {
      FS.mount(IDBFS, {}, kHome);
      addRunDependency("tabrxed-files");
      FS.syncfs(true, (error) => {
        if (error) console.error("tabrxed: the stored files could not be read", error);
        FS.chdir(kHome);
        watchFiles();
        removeRunDependency("tabrxed-files");
      });
    }],
    onRuntimeInitialized: () => {
      let opened = null;
      try {
        opened = JSON.parse(sessionStorage.getItem(kOpenKeptKey) || "null");
      } catch (error) {
        opened = null;
      }
      sessionStorage.removeItem(kOpenKeptKey);
      if (opened && typeof opened.bytes === "string") {
        Module.arguments = ["--open-kept", kHome + "/" + openKept(opened)];
        written.clear();  // made by the page, not written by the program: no download
      }
      offerKept();
      running = true;
      resizeCanvas();
      queue.length = 0;  // the first picture is drawn at the canvas's size anyway
      canvas.focus();
      Module.callMain(Module.arguments);
    },
    onExit: () => {
      running = false;
      unsaved = false;
      settleFiles();
      document.getElementById("ended").classList.add("shown");
    },
  };
  listen();
})();
