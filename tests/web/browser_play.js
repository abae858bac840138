// Plays the desktop's play scripts in the browser build, in headless Chromium at a phone's 540 x 960
// viewport with touch: every tap, hold, press, release and drag is a touch on the page, aimed at the
// control or canvas point the script names and paced over the frames the desktop's script runner
// gives it; the back key is a key press; every other line (what to expect, how long to wait, focus)
// runs in the page as on the desktop. The page is opened `driven`: its frames run only while a piece
// of script plays, so a touch between two pieces lands on the frame it would in the script.
//
// Each script is one visit: a new tab on the player's browser storage, left when the script ends (or
// quits) the way a phone leaves it (see --leave), so each script after the first starts from what the
// browser's storage kept, as each desktop script after the first starts from the data folder. After
// the first player's last script, a last visit taps the page's "Export save" button, whose download
// goes to SAVE_FILE, for `puffworks-save check`.
//
// node browser_play.js URL OUT_DIR SAVE_FILE ITEM...
// ITEM is a play script, SCRIPT.pw or SCRIPT.pw?QUERY (QUERY's options added to or replacing URL's for
// that visit), or one of
//   --keep NAME   keep a copy of the player's storage as it stands, as a desktop test copies its folder
//                 (before the first script: a newcomer's empty storage)
//   --from NAME   the scripts after it play on a copy of what --keep NAME kept, as another player
//   --leave HOW   how the next script's visit ends:
//                 hide   the tab is hidden (switched away from) and, once it has written out what it
//                        saved, killed by the system without notice (the default)
//                 close  the tab is closed at once, before its slow storage has begun to write
//                 kill   the tab is hidden and the whole browser is killed at once, while the page may
//                        still be writing out its save
// Screenshots go under OUT_DIR by the path the script names, beside the desktop's under its build.
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { fail, chromiumOptions, kPhone, waitForStart, waitForSync, locate } = require("./page_support");

const [url, outDir, savePath, ...items] = process.argv.slice(2);
const kTouchOps = new Set(["tap", "press", "hold", "release", "drag"]);
const kLeaves = new Set(["hide", "close", "kill"]);
// The desktop's headless frame, as the driven page counts it (a float there).
const kFrameSeconds = Math.fround(1 / 60);
const kPieceTimeoutMs = 120000;
const profiles = path.join(outDir, "profiles");
const driven = new URL(url).searchParams.has("driven");

// A script's lines with their tokens; quoted names keep their blanks.
function lines(file) {
  return fs.readFileSync(file, "utf8").split("\n").map((text, i) => ({ text: text.trim(), line: i + 1, file }))
    .filter((l) => l.text && !l.text.startsWith("#"))
    .map((l) => ({ ...l, words: l.text.match(/"[^"]*"|\S+/g).map((w) => w.replace(/^"(.*)"$/, "$1")) }));
}

function withTimeout(promise, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer from the page in ${kPieceTimeoutMs / 1000} s`)), kPieceTimeoutMs);
  })]).finally(() => clearTimeout(timer));
}

// Runs a piece of script in the page and waits, in the page, for its last frame: the script's own
// `lines` (which a failure names), then the driver's `extra` line.
async function runInPage(page, lines, extra, where) {
  const text = [...lines.map((l) => l.text), ...(extra ? [extra] : [])].join("\n");
  const result = await withTimeout(page.evaluate((t) => new Promise((resolve) => {
    if (!Module.ccall("puffworks_run", "number", ["string"], [t])) {
      resolve(Module.puffworksScript);
      return;
    }
    const poll = () => (Module.puffworksScript.done ? resolve(Module.puffworksScript) : requestAnimationFrame(poll));
    requestAnimationFrame(poll);
  }), text), where);
  if (!result.failed) return;
  const at = /^page:(\d+): (.*)$/s.exec(result.failure);
  const line = at && lines[Number(at[1]) - 1];
  fail(line ? `${path.basename(line.file)}:${line.line}: ${at[2]}` : `${where}: ${result.failure}`);
}

// Whether a line lets frames run; the others (expectations, focus) take none on the desktop.
function takesFrames(l) {
  const [op, count] = l.words;
  return (op === "wait" && Number(count) > kFrameSeconds * 0.5) || (op === "frames" && Number(count) > 0);
}

// A script's lines played in the page a piece at a time, between the driver's touches. Lines that
// take no frames wait for the next piece rather than cost a frame of their own: on the desktop they
// run in the frame of the next line, before its touch is handled, as they do here.
class Pieces {
  constructor(page) {
    this.page = page;
    this.pending = [];
  }

  add(l) {
    this.pending.push(l);
  }

  // What must play before a touch: the lines waiting, up to the last one that takes frames.
  async settle(where) {
    let last = this.pending.length - 1;
    while (last >= 0 && !takesFrames(this.pending[last])) --last;
    if (last < 0) return;
    await runInPage(this.page, this.pending.slice(0, last + 1), null, where);
    this.pending = this.pending.slice(last + 1);
  }

  // The lines waiting, then the driver's `extra` (by default the one frame a touch lands on).
  async run(where, extra = "frames 1") {
    const waiting = this.pending;
    this.pending = [];
    if (waiting.length || extra) await runInPage(this.page, waiting, extra, where);
  }
}

async function touch(cdp, type, at) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: at.x, y: at.y }] });
}

// A drag as the desktop's runner plays it: down on one frame, one move a frame while the drag's time
// lasts (the last one onto its end), up on the next frame.
async function drag(page, cdp, pieces, words, where) {
  const [x1, y1, x2, y2, seconds] = words.map(Number);
  const from = await locate(page, [x1, y1], where);
  const to = await locate(page, [x2, y2], where);
  await touch(cdp, "touchStart", from);
  await pieces.run(where);
  let remaining = seconds;
  for (let last = false; !last;) {
    remaining -= kFrameSeconds;
    last = !(remaining > kFrameSeconds * 0.5);
    const t = last || seconds <= 0 ? 1 : 1 - remaining / seconds;
    await touch(cdp, "touchMove", { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
    await pieces.run(where);
  }
  await touch(cdp, "touchEnd", to);
}

async function screenshot(page, pieces, name, where) {
  const target = path.resolve(outDir, name);
  if (path.relative(path.resolve(outDir), target).startsWith("..")) fail(`${where}: the picture's path leaves ${outDir}`);
  // The desktop's picture is of the one frame the line takes.
  await pieces.run(where);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  await page.screenshot({ path: target });
}

// Plays one script's lines; returns at its end or at its quit.
async function play(page, cdp, file) {
  const pieces = new Pieces(page);
  let pressedAt = null;
  for (const l of lines(file)) {
    const [op, ...args] = l.words;
    const where = `${path.basename(l.file)}:${l.line}: ${l.text}`;
    if (op === "quit") break;
    if (op === "screenshot") {
      await screenshot(page, pieces, args[0], where);
    } else if (op === "key" && args[0] === "back") {
      await pieces.settle(where);
      await page.keyboard.press("Escape");
      await pieces.run(where);
    } else if (!kTouchOps.has(op)) {
      pieces.add(l);
    } else {
      await pieces.settle(where);
      if (op === "release") {
        if (!pressedAt) fail(`${where}: no touch is down`);
        await touch(cdp, "touchEnd", pressedAt);
        pressedAt = null;
      } else if (op === "drag") {
        if (args.length !== 5) fail(`${where}: use: drag X1 Y1 X2 Y2 SECONDS`);
        await drag(page, cdp, pieces, args, where);
      } else {
        const target = op === "hold" ? args.slice(0, -1) : args;
        const at = await locate(page, target, where);
        await touch(cdp, "touchStart", at);
        if (op === "press") {
          pressedAt = at;
        } else {
          // Down for one frame, and for the hold's time after it, as the desktop's runner holds it.
          await pieces.run(where, op === "hold" ? `frames 1\nwait ${args[args.length - 1]}` : "frames 1");
          await touch(cdp, "touchEnd", at);
        }
      }
      await pieces.run(where);
    }
  }
  await pieces.run(file, null);
}

// The player's browser: one profile folder, opened as a persistent browser so that its storage
// outlives the browser, as a phone's does.
class Player {
  constructor() {
    this.profile = null;
    this.context = null;
    this.fresh = 0;
  }

  async start(from) {
    await this.stop();
    this.profile = path.join(profiles, `player-${++this.fresh}`);
    if (from) fs.cpSync(from, this.profile, { recursive: true });
    else fs.mkdirSync(this.profile, { recursive: true });
  }

  async browser() {
    if (this.context) return this.context;
    // A driven page's frames count 1/60 s however fast they come, so they need not wait for the display.
    const unpaced = driven ? ["--disable-frame-rate-limit", "--disable-gpu-vsync"] : [];
    this.context = await chromium.launchPersistentContext(this.profile, { ...chromiumOptions(unpaced), ...kPhone });
    return this.context;
  }

  async stop() {
    if (this.context) await this.context.close();
    this.context = null;
  }

  // The browser's own process (a child of this one), to kill it as the system would.
  browserPid() {
    const own = childProcess.execFileSync("ps", ["-o", "pid=,args=", "--ppid", String(process.pid)], { encoding: "utf8" });
    const line = own.split("\n").find((l) => l.includes(`--user-data-dir=${this.profile}`));
    if (!line) fail(`no browser process runs on ${this.profile}`);
    return Number(line.trim().split(/\s+/)[0]);
  }

  async keep(name) {
    await this.stop();
    fs.cpSync(this.profile, path.join(profiles, `kept-${name}`), { recursive: true });
  }

  kept(name) {
    const dir = path.join(profiles, `kept-${name}`);
    if (!fs.existsSync(dir)) fail(`--from ${name}: nothing was kept under that name`);
    return dir;
  }
}

function visitUrl(query) {
  const address = new URL(url);
  for (const [key, value] of new URLSearchParams(query)) address.searchParams.set(key, value);
  return address.toString();
}

async function open(player, query, errors) {
  const context = await player.browser();
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => { if (process.env.PUFFWORKS_WEB_LOG || /^(ERROR|WARNING):/.test(m.text())) console.log(`page: ${m.text()}`); });
  const started = Date.now();
  await page.goto(visitUrl(query));
  await waitForStart(page);
  return { page, cdp: await context.newCDPSession(page), firstFrameMs: Date.now() - started };
}

// Headless Chromium keeps every tab visible (a minimised window, a tab opened over it and a frozen
// page all stay "visible"), so the tab is hidden as the browser would hide it: its visibility turns
// to hidden, the page hears of it, and it gets no animation frame from then on (its other tasks run).
// A phone switches away whenever it likes, also while the page writes out an earlier save: a write
// of the page's own, slowed as a phone's storage may be, is in flight when the tab hides, so the save
// the hiding makes has to follow it with no frame left to start it.
async function hide(page) {
  return page.evaluate(() => {
    const syncfs = Module.FS.syncfs;
    Module.FS.syncfs = (populate, done) => {
      Module.FS.syncfs = syncfs;
      syncfs(populate, (error) => setTimeout(() => done(error), 250));
    };
    Module.storeNow();
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    window.requestAnimationFrame = () => 0;
    document.dispatchEvent(new Event("visibilitychange"));
    return Module.puffworksSync.busy;
  });
}

async function leave(player, page, cdp, how) {
  if (how === "close") {
    // Storage as slow as a phone's may be: the write the leaving starts has not begun when the tab goes.
    await page.evaluate(() => {
      const syncfs = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => setTimeout(() => syncfs(populate, done), 250);
    });
    await page.close();
    return;
  }
  const writing = await hide(page);
  if (how === "kill") {
    console.log(`  the browser is killed ${writing ? "while the page writes out its save" : "(the page had nothing left to write)"}`);
    process.kill(player.browserPid(), "SIGKILL");
    await player.context.close().catch(() => {});
    player.context = null;
    return;
  }
  // A hidden tab still runs its tasks, though no animation frames: the save it wrote is written out.
  await waitForSync(page);
  const crashed = page.waitForEvent("crash");
  cdp.send("Page.crash").catch(() => {});
  await crashed;
  await page.close();
}

// The player taps "Export save"; the download is the save file.
async function exportSave(player, errors) {
  const { page } = await open(player, "", errors);
  const download = page.waitForEvent("download");
  await page.tap("#export");
  await (await download).saveAs(savePath);
  await page.close();
}

(async () => {
  const player = new Player();
  const errors = [];
  let code = 0;
  try {
    fs.rmSync(profiles, { recursive: true, force: true });
    await player.start(null);
    let how = "hide";
    let first = true;
    for (let i = 0; i < items.length; ++i) {
      const item = items[i];
      if (item === "--keep" || item === "--from" || item === "--leave") {
        const value = items[++i];
        if (!value) fail(`${item} needs a value`);
        if (item === "--keep") await player.keep(value);
        else if (item === "--from") {
          if (player.fresh === 1 && !first) await exportSave(player, errors);
          await player.start(player.kept(value));
        }
        else if (kLeaves.has(value)) how = value;
        else fail(`--leave ${value}: use hide, close or kill`);
        continue;
      }
      const [file, query = ""] = item.split("?");
      const { page, cdp, firstFrameMs } = await open(player, query, errors);
      if (first) console.log(`first frame ${firstFrameMs} ms after the page was asked for`);
      first = false;
      const before = await page.evaluate(() => [Module.puffworksFrames || 0, performance.now()]);
      await play(page, cdp, file);
      const after = await page.evaluate(() => [Module.puffworksFrames || 0, performance.now()]);
      const seconds = (after[1] - before[1]) / 1000;
      console.log(`${path.basename(file)}: ${after[0] - before[0]} frames in ${seconds.toFixed(1)} s, ` +
                  `${((after[0] - before[0]) / seconds).toFixed(1)} frames per second`);
      await leave(player, page, cdp, how);
      how = "hide";
    }
    if (player.fresh === 1 && !first) await exportSave(player, errors);
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
  } catch (e) {
    console.error(`browser_play: ${e.message}`);
    code = 1;
  } finally {
    await player.stop().catch(() => {});
  }
  process.exit(code);
})();
