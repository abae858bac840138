// What the browser tests share: the phone they play on, how a page is known to have started and to
// have written out its saves, and where a touch on a script's target lands.
"use strict";

function fail(message) {
  throw new Error(message);
}

// Debian's Chromium, drawing WebGL in software as a machine without a display must.
function chromiumOptions(extraArgs = []) {
  return {
    executablePath: process.env.PUFFWORKS_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-gl=swiftshader", "--autoplay-policy=no-user-gesture-required",
           ...extraArgs],
  };
}

// A phone held upright, touched with a finger.
const kPhone = { viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1, acceptDownloads: true };

async function waitForStart(page) {
  await page.waitForFunction(() => window.Module && (Module.puffworksFirstFrameMs || Module.puffworksFailed), null, { timeout: 60000 });
  if (await page.evaluate(() => Module.puffworksFailed)) fail("the game did not start in the page");
}

// Every save the page has made is written out to the browser's storage.
async function waitForSync(page) {
  await page.waitForFunction(() => !Module.puffworksSync.busy, null, { polling: 50, timeout: 30000 });
}

// Where a touch on a script's target (a NAME, or X Y in canvas units) lands on the page now.
async function locate(page, args, where) {
  const point = args.length === 2 ? args.map(Number) : null;
  const at = await page.evaluate(([name, p]) => {
    if (p) Module.ccall("puffworks_locate_point", null, ["number", "number"], p);
    else Module.ccall("puffworks_locate", null, ["string"], [name]);
    return Module.puffworksLocated;
  }, [args[0], point]);
  if (at.error) fail(`${where}: ${at.error}`);
  return at;
}

module.exports = { fail, chromiumOptions, kPhone, waitForStart, waitForSync, locate };
