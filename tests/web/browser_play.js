// Plays the desktop's play scripts in the browser build, in headless Chromium at a phone's 540 x 960
// viewport with touch: every tap, hold and press is a touch on the page, aimed at the control the
// script names; every other line (what to expect, how long to wait, focus) runs in the page as on
// the desktop. The page is opened `driven`: its frames run only while a piece of script plays, so
// a touch between two pieces lands on the frame it would in the script. Where the desktop starts the game again for the next script, the page is reloaded,
// so each script after the first starts from what the browser's storage kept. At the end the save
// is exported into SAVE_FILE, for `puffworks-save check`.
// node browser_play.js URL OUT_DIR SAVE_FILE SCRIPT...
"use strict";
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const [url, outDir, savePath, ...scripts] = process.argv.slice(2);
const kTouchOps = new Set(["tap", "press", "hold", "release", "drag"]);

function fail(message) {
  throw new Error(message);
}

// A script's lines with their tokens; quoted names keep their blanks.
function lines(file) {
  return fs.readFileSync(file, "utf8").split("\n").map((text, i) => ({ text: text.trim(), line: i + 1, file }))
    .filter((l) => l.text && !l.text.startsWith("#"))
    .map((l) => ({ ...l, words: l.text.match(/"[^"]*"|\S+/g).map((w) => w.replace(/^"(.*)"$/, "$1")) }));
}

async function runInPage(page, text, where) {
  const started = await page.evaluate((t) => Module.ccall("puffworks_run", "number", ["string"], [t]), text);
  if (!started) fail(`${where}: ${await page.evaluate(() => Module.puffworksScript.failure)}`);
  await page.waitForFunction(() => Module.puffworksScript && Module.puffworksScript.done, null, { polling: "raf", timeout: 60000 });
  const result = await page.evaluate(() => Module.puffworksScript);
  if (result.failed) fail(`${where}: ${result.failure}`);
}

async function locate(page, name, where) {
  const at = await page.evaluate((n) => {
    Module.ccall("puffworks_locate", null, ["string"], [n]);
    return Module.puffworksLocated;
  }, name);
  if (at.error) fail(`${where}: ${at.error}`);
  return at;
}

async function touch(cdp, type, at) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: at.x, y: at.y }] });
}

async function play(page, cdp, file) {
  let batch = [];
  const flush = async () => {
    if (!batch.length) return;
    await runInPage(page, batch.map((l) => l.text).join("\n"), `${batch[0].file}:${batch[0].line}`);
    batch = [];
  };
  let pressedAt = null;
  for (const l of lines(file)) {
    const [op, ...args] = l.words;
    const where = `${path.basename(l.file)}:${l.line}: ${l.text}`;
    if (op === "screenshot") {
      await flush();
      await runInPage(page, "frames 2", where);
      const target = path.join(outDir, args[0]);
      fs.mkdirSync(path.dirname(target), { recursive: true });
      await page.screenshot({ path: target });
      continue;
    }
    if (op === "quit") {
      // A tab is not quit: it is hidden, which saves as the desktop's quit does.
      batch.push({ ...l, text: "focus lose" });
      await flush();
      continue;
    }
    if (!kTouchOps.has(op)) {
      batch.push(l);
      continue;
    }
    await flush();
    if (op === "release") {
      if (!pressedAt) fail(`${where}: no touch is down`);
      await touch(cdp, "touchEnd", pressedAt);
      pressedAt = null;
    } else if (op === "drag") {
      fail(`${where}: drags are not played in the browser yet`);
    } else {
      const at = await locate(page, args[0], where);
      await touch(cdp, "touchStart", at);
      if (op === "press") {
        pressedAt = at;
      } else {
        // One frame down at least, as the script's own tap is.
        await runInPage(page, "frames 1", where);
        if (op === "hold") await runInPage(page, `wait ${args[1]}`, where);
        await touch(cdp, "touchEnd", at);
      }
    }
    await runInPage(page, "frames 1", where);
  }
  await flush();
}

async function waitForStart(page) {
  await page.waitForFunction(() => window.Module && (Module.puffworksFirstFrameMs || Module.puffworksFailed), null, { timeout: 60000 });
  if (await page.evaluate(() => Module.puffworksFailed)) fail("the game did not start in the page");
}

// Every save is written out to the browser's storage before the page goes.
async function waitForSync(page) {
  await page.waitForFunction(() => !Module.puffworksSync.busy, null, { polling: 50, timeout: 30000 });
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.PUFFWORKS_CHROMIUM || "/usr/bin/chromium",
                                          args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-gl=swiftshader", "--autoplay-policy=no-user-gesture-required"] });
  let code = 0;
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (process.env.PUFFWORKS_WEB_LOG || /^(ERROR|WARNING):/.test(m.text())) console.log(`page: ${m.text()}`); });
    const cdp = await context.newCDPSession(page);
    const started = Date.now();
    await page.goto(url);
    await waitForStart(page);
    console.log(`first frame ${Date.now() - started} ms after the page was asked for`);
    for (const [i, file] of scripts.entries()) {
      if (i > 0) {
        await waitForSync(page);
        await page.reload();
        await waitForStart(page);
      }
      const before = await page.evaluate(() => [Module.puffworksFrames || 0, performance.now()]);
      await play(page, cdp, file);
      const after = await page.evaluate(() => [Module.puffworksFrames || 0, performance.now()]);
      const seconds = (after[1] - before[1]) / 1000;
      console.log(`${path.basename(file)}: ${after[0] - before[0]} frames in ${seconds.toFixed(1)} s, ` +
                  `${((after[0] - before[0]) / seconds).toFixed(1)} frames per second`);
    }
    await waitForSync(page);
    const bytes = await page.evaluate(() => { const b = Module.exportSave(); return b ? Array.from(b) : null; });
    if (!bytes) fail("the page has no save to export");
    fs.writeFileSync(savePath, Buffer.from(bytes));
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
  } catch (e) {
    console.error(`browser_play: ${e.message}`);
    code = 1;
  } finally {
    await browser.close();
  }
  process.exit(code);
})();
