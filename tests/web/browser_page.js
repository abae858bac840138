// The page around the game, in headless Chromium with touch: the canvas follows the page when a phone
// turns (portrait, landscape, portrait again), drawn at the device's pixel ratio, and a touch after
// each turn lands on the control under it; the save bar exports the save the game plays and imports
// another over it, refusing files that are no save; and the clock syncs from the time answer beside
// the page. Screenshots of both orientations go to OUT_DIR/page.
// node browser_page.js URL OUT_DIR   (URL: the page opened `driven`, as browser_play.js opens it)
"use strict";
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { fail, chromiumOptions, kPhone, waitForStart, waitForSync, locate } = require("./page_support");

const [url, outDir] = process.argv.slice(2);
const kSaveName = "slot_b";
// The first piece in the shop costs 200 of a newcomer's 1000 coins.
const kCoinsAfterBuying = 800;

async function run(page, text) {
  const started = await page.evaluate((t) => Module.ccall("puffworks_run", "number", ["string"], [t]), text);
  if (started) {
    await page.waitForFunction(() => Module.puffworksScript && Module.puffworksScript.done, null, { polling: "raf", timeout: 30000 });
  }
  const result = await page.evaluate(() => Module.puffworksScript);
  if (result.failed) fail(`${text.split("\n").join("; ")}: ${result.failure}`);
}

// A touch on the named control, where the page says it is drawn now.
async function tap(page, cdp, name) {
  const at = await locate(page, [name], name);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y }] });
  await run(page, "frames 1");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await run(page, "frames 3");
}

const readData = (page, name) => page.evaluate((n) => {
  try { return Array.from(Module.FS.readFile("/data/" + n)); } catch (e) { return null; }
}, name);

// The canvas draws at the device's pixel ratio over exactly the space the bar leaves it.
async function checkCanvas(page, width, height, ratio) {
  const canvas = await page.evaluate(() => {
    const c = Module.canvas, box = c.getBoundingClientRect(), bar = document.getElementById("bar").getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height, barTop: bar.top, barBottom: bar.bottom };
  });
  const where = `at ${width}x${height}, pixel ratio ${ratio}: ${JSON.stringify(canvas)}`;
  if (canvas.cssWidth !== width || canvas.cssHeight !== canvas.barTop || canvas.barBottom !== height) fail(`the canvas does not fill the page above the bar ${where}`);
  if (canvas.width !== canvas.cssWidth * ratio || canvas.height !== canvas.cssHeight * ratio) fail(`the canvas's pixels do not follow its size ${where}`);
}

// The page at a new size, as a phone turned or a window resized gives it, and at a new pixel ratio,
// as a window moved to another screen or the page zoomed gives it.
async function turn(page, cdp, width, height, ratio) {
  await page.setViewportSize({ width, height });
  await cdp.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: ratio, mobile: true });
  await run(page, "frames 2");
  await checkCanvas(page, width, height, ratio);
}

// Chooses a file in the save bar's import: "reloaded" when the page restarts with it, "refused" when
// the page's status refuses it.
async function importFile(page, name, bytes) {
  const reloaded = page.waitForEvent("framenavigated", { timeout: 10000 }).then(() => "reloaded", () => "neither");
  await page.setInputFiles("#importFile", { name, mimeType: "application/octet-stream", buffer: Buffer.from(bytes) });
  const refused = page.waitForFunction(() => /^Not imported/.test(document.getElementById("status").textContent), null, { timeout: 10000 })
    .then(() => "refused", () => reloaded);
  return Promise.race([reloaded, refused]);
}

const statusText = (page) => page.evaluate(() => document.getElementById("status").textContent);

(async () => {
  const browser = await chromium.launch(chromiumOptions());
  let code = 0;
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    const errors = [];
    const log = [];
    const timeAnswers = [];
    const timeAsked = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => {
      log.push(m.text());
      if (process.env.PUFFWORKS_WEB_LOG) console.log(`page: ${m.text()}`);
    });
    page.on("request", (r) => { if (/time|Timer/i.test(new URL(r.url()).pathname)) timeAsked.push(r.url()); });
    page.on("response", async (r) => {
      if (new URL(r.url()).pathname.endsWith("/time.json")) timeAnswers.push({ headers: r.headers(), body: await r.text() });
    });
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await waitForStart(page);

    // Portrait, landscape, portrait at twice the pixels, and back: after each turn, a touch lands on
    // the control it aims at.
    fs.mkdirSync(path.join(outDir, "page"), { recursive: true });
    await run(page, "frames 10");
    await checkCanvas(page, 540, 960, 1);
    await turn(page, cdp, 960, 540, 1);
    await tap(page, cdp, "Button_Nav_Shop");
    await run(page, "expect active Window_Shop true");
    await page.screenshot({ path: path.join(outDir, "page", "landscape.png") });
    await turn(page, cdp, 540, 960, 2);
    await tap(page, cdp, "Button_Nav_Home");
    await run(page, "expect active Window_Home true");
    // In the device's own pixels, as the player sees them.
    const shot = await cdp.send("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(path.join(outDir, "page", "portrait.png"), Buffer.from(shot.data, "base64"));
    await turn(page, cdp, 540, 960, 1);

    // The settings page's daily event asks the time, from the answer beside the page.
    await tap(page, cdp, "Button_Nav_Settings");
    for (let i = 0; i < 100 && !log.some((l) => l.startsWith("The time is : ")); ++i) await run(page, "frames 1");
    const answer = timeAnswers.find((a) => a.body);
    if (!answer) fail(`the game asked no time.json beside the page (it asked ${JSON.stringify(timeAsked)})`);
    if (timeAsked.some((u) => !u.endsWith("/time.json"))) fail(`the game asked the time elsewhere: ${JSON.stringify(timeAsked)}`);
    if (!/no-store/.test(answer.headers["cache-control"] || "")) fail(`time.json may be cached: ${JSON.stringify(answer.headers)}`);
    const [date, time] = JSON.parse(answer.body).time.split("/");
    if (!log.includes(`The date is : ${date}`) || !log.includes(`The time is : ${time}`)) fail(`the clock did not sync from ${answer.body}`);

    // The first piece of the shop bought and exported at once: the export holds the purchase, though
    // nothing else has saved it yet.
    await tap(page, cdp, "Button_Nav_Shop");
    await tap(page, cdp, "ShopItem");
    await tap(page, cdp, "Button_Buy");
    await run(page, "frames 2");
    const [firstDownload] = await Promise.all([page.waitForEvent("download"), page.click("#export")]);
    const firstSave = Array.from(fs.readFileSync(await firstDownload.path()));
    await run(page, `wait 0.6\nexpect text Text_Coins ${kCoinsAfterBuying}`);

    // The game plays another save, a new game's: export and import follow it.
    await page.evaluate((name) => {
      const prefs = JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" }));
      prefs.strings.currentSaveName = name;
      Module.FS.writeFile("/data/prefs.json", JSON.stringify(prefs));
    }, kSaveName);
    await page.evaluate(() => Module.storeNow());
    await page.reload();
    await waitForStart(page);
    await run(page, "frames 5\nexpect text Text_Coins 1000\nfocus lose\nframes 2\nfocus gain\nframes 1");
    await waitForSync(page);
    const played = await readData(page, kSaveName);
    if (!played) fail(`the game did not save to ${kSaveName}`);

    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export")]);
    if (download.suggestedFilename() !== `puffworks-${kSaveName}`) fail(`the export is named ${download.suggestedFilename()}`);
    const exported = fs.readFileSync(await download.path());
    if (!exported.equals(Buffer.from(played))) fail("the export is not the save the game plays");

    // Files that are no save are refused, and the save stays as it is.
    const damaged = [["empty", []], ["half", played.slice(0, played.length >> 1)], ["text", Array.from(Buffer.from("no save\n"))]];
    for (const [name, bytes] of damaged) {
      const outcome = await importFile(page, name, bytes);
      if (outcome !== "refused") fail(`the file ${name}, which is no save, was not refused (${outcome})`);
      const status = await statusText(page);
      if (!status.includes(`"${name}"`)) fail(`the refusal does not name the file: ${status}`);
      const pending = await page.evaluate(() => Module.FS.readdir("/data").filter((f) => f.endsWith(".import")));
      if (pending.length) fail(`the file ${name} waits to be imported: ${pending}`);
      if (!Buffer.from(await readData(page, kSaveName)).equals(Buffer.from(played))) fail(`the file ${name} changed the save`);
      console.log(`refused: ${status}`);
    }

    // The first save imported is the one the game plays after the restart, under the current name.
    const outcome = await importFile(page, "first-save", firstSave);
    if (outcome !== "reloaded") fail(`the first save was not imported (${outcome}): ${await statusText(page)}`);
    await waitForStart(page);
    await run(page, `frames 5\nwait 0.6\nexpect text Text_Coins ${kCoinsAfterBuying}`);
    if (await page.evaluate(() => Module.saveName()) !== kSaveName) fail("the import changed which save the game plays");
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
  } catch (e) {
    console.error(`browser_page: ${e.message}`);
    code = 1;
  } finally {
    await browser.close();
  }
  process.exit(code);
})();
