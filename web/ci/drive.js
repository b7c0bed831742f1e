// Plays the browser build in headless Chromium through the DevTools protocol and checks what
// a player would: each run's level ends (the game's report in the page's console), the screen
// shows the game (a screenshot with a drawn picture in it) at the screen's pixels, the first
// load stays small, the save outlives a reload, a bad link says why on the page, the page
// speaks the browser's language, a second visit plays offline, and two tabs keep the newer
// record.
//
//   NODE_PATH=/usr/share/nodejs node web/ci/drive.js URL SHOTS_DIR [--tour|--measure|--phone|--sound|--tabs|--slow]
//
// URL serves build-web/; the screenshots go to SHOTS_DIR. Exits non-zero, saying why, on
// any failed check. Needs Debian's chromium and ws (node-ws). --tour checks nothing: it
// visits the game as a phone and as a wide desktop window and takes a screenshot every
// second and a half, so every screen can be looked at. --measure checks nothing either: it
// times loads on emulated 4G and 3G; --phone takes the phone's screenshots at ratio 3;
// --sound logs the audio's unlock under the browser's own autoplay policy; --tabs runs only
// the two tabs' check; --slow prints the frame times of a level and its rank screen with the
// CPU throttled 4x, as on a slow phone. BC_WEB_CONSOLE=1 prints every line of
// the page's console as it comes.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const WebSocket = require("ws");

const [base, shotsDir, mode] = process.argv.slice(2);
if (!base || !shotsDir) {
  console.error("usage: drive.js URL SHOTS_DIR");
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

function startChromium(profile) {
  const chromium = spawn("chromium", [
    "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--disable-gpu-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // --sound keeps the browser's own autoplay policy: a phone's.
    ...(mode === "--sound" ? [] : ["--autoplay-policy=no-user-gesture-required"]), "--mute-audio",
    // A phone held upright: the page fits the portrait game to it.
    "--window-size=432,768", `--user-data-dir=${profile}`,
    "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let err = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start: " + err)), 30000);
    chromium.stderr.on("data", (d) => {
      err += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(err);
      if (m) {
        clearTimeout(timer);
        resolve({ chromium, browserUrl: m[1] });
      }
    });
    chromium.on("exit", (code) => reject(new Error(`chromium exited (${code}): ${err}`)));
  });
}

// A DevTools session on one page: commands by promise, console lines collected.
class Page {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.lines = [];
    this.listeners = [];
    this.bytes = new Map(); // requestId -> [url, bytes on the wire]
    this.urls = new Map();
    ws.on("message", (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(JSON.stringify(msg.error)));
        else resolve(msg.result);
      } else if (msg.method === "Runtime.consoleAPICalled") {
        const text = msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
        this.lines.push(text);
        if (process.env.BC_WEB_CONSOLE) console.log(`     console: ${text}`);
        for (const l of this.listeners) l(text);
      } else if (msg.method === "Log.entryAdded") {
        this.lines.push("browser: " + msg.params.entry.text);
      } else if (msg.method === "Network.responseReceived") {
        this.urls.set(msg.params.requestId, msg.params.response.url);
      } else if (msg.method === "Network.loadingFinished") {
        const url = this.urls.get(msg.params.requestId) || "?";
        this.bytes.set(msg.params.requestId, [url, msg.params.encodedDataLength]);
      } else if (msg.method === "Runtime.exceptionThrown") {
        const text = "uncaught: " + (msg.params.exceptionDetails.exception?.description ??
                                     msg.params.exceptionDetails.text);
        this.lines.push(text);
        for (const l of this.listeners) l(text);
      }
    });
  }
  // The browser's first tab, or with `fresh` a new one.
  static async open(browserUrl, fresh) {
    const port = new URL(browserUrl).port;
    const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const target = fresh
      ? await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: "PUT" })).json()
      : list.find((t) => t.type === "page");
    const ws = new WebSocket(target.webSocketDebuggerUrl, { perMessageDeflate: false });
    await new Promise((resolve, reject) => { ws.on("open", resolve); ws.on("error", reject); });
    const page = new Page(ws);
    page.id = target.id;
    page.port = port;
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    return page;
  }
  async close() {
    await fetch(`http://127.0.0.1:${this.port}/json/close/${this.id}`);
    this.ws.close();
  }
  // The bytes on the wire since the last call, in total and by file.
  takeBytes() {
    const files = [...this.bytes.values()];
    this.bytes = new Map();
    return { total: files.reduce((sum, [, b]) => sum + b, 0), files };
  }
  async evaluate(expression) {
    const { result } = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    return result.value;
  }
  // Polls `expression` until it is truthy; its value, or null after `seconds`.
  async waitFor(expression, seconds) {
    for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline;) {
      const value = await this.evaluate(expression).catch(() => null);
      if (value) return value;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
  }
  // The page's notice (a refused link, another tab playing), once shown.
  notice(seconds) {
    return this.waitFor(`(() => { const n = document.getElementById("notice");
      return n && !n.hidden ? n.innerText : ""; })()`, seconds);
  }
  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  // Loads `query` and waits for the game's exit; returns the console lines of that visit.
  // With `shots` ({every, prefix}), takes a screenshot every `every` seconds meanwhile.
  async play(query, seconds, shots) {
    const from = this.lines.length;
    const exited = new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), seconds * 1000);
      this.listeners = [(text) => {
        const m = /^ballcascade: (exit (-?\d+)|aborted)/.exec(text);
        if (m) {
          clearTimeout(timer);
          resolve(m[2] === undefined ? -1 : Number(m[2]));
        }
      }];
    });
    await this.send("Page.navigate", { url: base + query });
    let taking = null, n = 0;
    if (shots) {
      const take = async () => {
        await this.screenshot(`${shots.prefix}-${String(++n).padStart(3, "0")}.png`);
        taking = setTimeout(take, shots.every * 1000);
      };
      taking = setTimeout(take, shots.every * 1000);
    }
    const code = await exited;
    clearTimeout(taking);
    this.listeners = [];
    return { code, lines: this.lines.slice(from) };
  }
  // The page as a phone held upright (CSS pixels, pixel ratio, touch) or a desktop window.
  async emulate(width, height, scale, mobile) {
    await this.send("Emulation.setDeviceMetricsOverride",
                    { width, height, deviceScaleFactor: scale, mobile });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: mobile });
  }
  // Loads `query` (which must write its trace to /tmp/trace.jsonl), waits until the trace
  // holds `count` posts of `post`, and leaves the page for a blank one, as a player closing
  // the tab would. False when the posts don't come within `seconds`.
  async leaveAfter(query, post, count, seconds) {
    await this.send("Page.navigate", { url: base + query });
    const expression = `(() => { try {
        return Module.FS.readFile("/tmp/trace.jsonl", { encoding: "utf8" })
          .split('"name":"${post}"').length - 1;
      } catch (e) { return 0; } })()`;
    for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline;) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      const { result } = await this.send("Runtime.evaluate", { expression, returnByValue: true });
      if (result.value >= count) {
        await this.send("Page.navigate", { url: "about:blank" });
        await new Promise((resolve) => setTimeout(resolve, 1000));
        return true;
      }
    }
    return false;
  }
  // A tap at a point of the game given as fractions of the canvas.
  async tapCanvas(fx, fy) {
    const { result } = await this.send("Runtime.evaluate", {
      expression: "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())",
      returnByValue: true,
    });
    const r = JSON.parse(result.value);
    const x = r.left + fx * r.width, y = r.top + fy * r.height;
    for (const type of ["mousePressed", "mouseReleased"]) {
      await this.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
    }
  }
  async screenshot(file) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    const png = Buffer.from(data, "base64");
    fs.writeFileSync(file, png);
    return png;
  }
}

// How many different colours a PNG screenshot holds (8-bit RGB or RGBA, as Chromium writes
// them): a blank or loading page has a handful, a drawn game screen hundreds.
function colourCount(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos);
    const type = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2)) throw new Error("unexpected PNG");
    } else if (type === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  const colours = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = v & 255;
    }
    for (let x = 0; x < stride; x += channels) colours.add((row[x] << 16) | (row[x + 1] << 8) | row[x + 2]);
    row.copy(prev);
  }
  return colours.size;
}

// The report's level lines: "  level 2 (views U2 / L2): 100 collected, 300 counted, 3 stars, ...".
function levelLines(lines) {
  return lines.map((l) => /^\s*level (\d+) \(views U(\d+) \/ L(\d+)\): (.*)$/.exec(l)).filter(Boolean)
    .map((m) => ({ number: +m[1], top: +m[2], bottom: +m[3], rest: m[4] }));
}
const ended = (l) => !/still playing|top phase still running/.test(l.rest);

function frameTimes(lines) {
  const l = lines.find((t) => t.trim().startsWith("frames:"));
  return l ? l.trim() : "no frame times";
}

async function tour(page) {
  const visits = [
    ["phone", [390, 844, 2, true], "?autoplay&levels=2&seed=7"],
    ["phone-lost", [390, 844, 2, true], "?autoplay&levels=2&views=8,8&seed=8&data-dir=/tmp/tour"],
    // Nobody playing: a tap on the gear opens the settings.
    ["phone-settings", [390, 844, 2, true], "?seconds=6&data-dir=/tmp/tour", [0.92, 0.043]],
    ["desktop", [1280, 720, 1, false], "?autoplay&levels=1&seed=1&data-dir=/tmp/tour"],
  ];
  for (const [name, metrics, query, tap] of visits) {
    await page.emulate(...metrics);
    if (tap) setTimeout(() => page.tapCanvas(...tap), 3000);
    const run = await page.play(query, 240, { every: 1.5, prefix: path.join(shotsDir, name) });
    console.log(`${name}: exit ${run.code}; ${levelLines(run.lines).map((l) => l.rest).join("; ")}`);
    console.log(`     ${frameTimes(run.lines)}`);
  }
  page.ws.close();
}

const kFirstLoadBytes = 2.0e6;

// A link with options the game can't take says so on the page, with the way to play without
// them; the part of the reason each must show.
async function badLinks(page) {
  const links = [
    ["?levels=abc", '"abc" is not a whole number'],
    ["?views=999", "--views needs 2 values"],
    ["?foo", "unknown option --foo"],
    ["?levels=2&levels=3", "--levels is given more than once"],
    ["?-x", "not an option name"],
  ];
  await page.emulate(390, 844, 3, true);
  for (const [query, reason] of links) {
    await page.send("Page.navigate", { url: base + query });
    const text = (await page.notice(30)) || "";
    check(text.includes(reason) && text.includes("Play without the options"),
          `the link ${query} says why on the page: ${JSON.stringify(text)}`);
    if (query === links[0][0]) await page.screenshot(path.join(shotsDir, "bad-link.png"));
  }
}

// A second visit with the network gone starts from the service worker's copy.
async function offline(page) {
  const kept = await page.waitFor(`navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)`, 30);
  check(kept, "the service worker keeps the build");
  await page.send("Network.emulateNetworkConditions",
                  { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  // At ratio 4 too: the canvas's pixels are capped at 3 per CSS pixel.
  await page.emulate(390, 844, 4, true);
  const run = await page.play("?seconds=3&data-dir=/tmp/offline", 60);
  const shot = await page.screenshot(path.join(shotsDir, "offline.png"));
  const ratio = await page.evaluate(`(() => { const c = document.getElementById("canvas");
    return c.width / c.getBoundingClientRect().width; })()`);
  check(Math.abs(ratio - 3) < 0.02, `at pixel ratio 4 the canvas holds ${ratio.toFixed(2)} pixels per CSS pixel (the cap: 3)`);
  await page.send("Network.emulateNetworkConditions",
                  { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  check(run.code === 0 && colourCount(shot) > 64,
        `offline, the second visit plays (exit ${run.code}, ${colourCount(shot)} colours)`);
}

// One tab plays at a time. The first tab plays; a second asks, and the player plays there:
// the first saves and stops, the second goes on from its record and wins a level. Then the
// first tab is closed, which must not write its older record over the second's.
async function twoTabs(page, browserUrl) {
  const home = "data-dir=/home/web_user/tabs";
  const level = (lines) => (levelLines(lines)[0] || {}).number;
  // The record to begin with: one level won.
  // A run's end writes the storage in the background: a page closed at once could cut it off.
  const settled = (p) => p.evaluate("Module.bcStorageSettled ? Module.bcStorageSettled().then(() => true) : true");
  const first = await page.play(`?headless&autoplay&levels=1&seed=5&${home}`, 120);
  await settled(page);
  const before = level(first.lines);
  await page.send("Page.navigate", { url: `${base}?autoplay&seed=5&${home}` });
  await page.waitFor("window.Module && Module.calledRun", 60);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  // A playing page that changes its size and ratio (another phone, a zoom) draws at its new
  // pixels.
  await page.emulate(430, 932, 2, true);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const resized = JSON.parse(await page.evaluate(`(() => { const c = document.getElementById("canvas");
    return JSON.stringify([c.width, c.getBoundingClientRect().width]); })()`));
  check(Math.abs(resized[0] / resized[1] - 2) < 0.02 && resized[1] > 390,
        `a page resized to 430 CSS pixels at ratio 2 draws ${resized[0]} pixels across ${resized[1]} CSS pixels`);
  const other = await Page.open(browserUrl, true);
  await other.emulate(390, 844, 3, true);
  await other.send("Page.navigate", { url: `${base}?headless&autoplay&levels=1&seed=5&${home}` });
  const asked = (await other.notice(30)) || "";
  check(/open in another tab/.test(asked), `a second tab says the game is open elsewhere: ${JSON.stringify(asked)}`);
  await other.screenshot(path.join(shotsDir, "second-tab.png"));
  const exited = new Promise((resolve) => {
    other.listeners = [(text) => { const m = /^ballcascade: exit (-?\d+)/.exec(text); if (m) resolve(+m[1]); }];
  });
  const from = other.lines.length;
  await other.evaluate(`document.querySelector("#notice .action").click()`);
  const told = (await page.notice(30)) || "";
  check(/went on in another tab/.test(told), `the first tab stops: ${JSON.stringify(told)}`);
  const code = await Promise.race([exited, new Promise((resolve) => setTimeout(() => resolve(null), 120000))]);
  const played = level(other.lines.slice(from));
  check(code === 0 && played === before + 1,
        `the second tab went on from the first's record: level ${played} after level ${before}`);
  // The second tab is closed; the player looks at the first one and leaves it again (its
  // page-hide handler runs, the page stays: its writes land). The next visit must begin after
  // the second tab's win.
  await settled(other);
  await other.close();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.evaluate(`window.dispatchEvent(new Event("pagehide"))`);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const next = await page.play(`?headless&autoplay&levels=1&seed=5&${home}`, 120);
  check(level(next.lines) === played + 1,
        `two tabs keep the newer record: the next visit plays level ${level(next.lines)} (want ${played + 1})`);
}

// Load times on emulated phone networks (DevTools throttling; each load from nothing: no
// cache, no service worker, no stored files): until the game runs its first frame.
const kNetworks = [
  // name, download and upload in bytes per second, round trip in ms
  ["4G", 9e6 / 8, 1.5e6 / 8, 85],
  ["3G", 1.6e6 * 0.9 / 8, 0.75e6 * 0.9 / 8, 562.5],
];
async function measure(page) {
  await page.emulate(390, 844, 3, true);
  const origin = new URL(base).origin;
  for (const [name, down, up, latency] of kNetworks) {
    const times = [];
    let bytes = 0;
    for (let i = 0; i < 3; ++i) {
      await page.send("Page.navigate", { url: "about:blank" });
      await page.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });
      await page.send("Network.clearBrowserCache");
      await page.send("Network.setCacheDisabled", { cacheDisabled: true });
      await page.send("Network.emulateNetworkConditions",
                      { offline: false, latency, downloadThroughput: down, uploadThroughput: up });
      page.takeBytes();
      const start = Date.now();
      await page.send("Page.navigate", { url: base + "?seconds=2&data-dir=/tmp/measure" });
      const ran = await page.waitFor("window.Module && Module.calledRun", 180);
      times.push(ran ? (Date.now() - start) / 1000 : Infinity);
      await new Promise((resolve) => setTimeout(resolve, 500));
      bytes = page.takeBytes().total;
    }
    times.sort((a, b) => a - b);
    console.log(`${name}: the game runs after ${times[1].toFixed(1)} s (median of 3: ${times.map((t) => t.toFixed(1)).join(", ")}); ${(bytes / 1e6).toFixed(2)} MB on the wire`);
  }
  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.send("Network.setCacheDisabled", { cacheDisabled: false });
  page.ws.close();
}

// The game's own time per frame on a slow phone: the CPU throttled 4x, a level played by
// itself to its rank screen, the page's frame line printed (the worst frame is work max).
async function slow(page) {
  await page.emulate(390, 844, 3, true);
  await page.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  for (const seed of [7, 8]) {
    const run = await page.play(`?autoplay&levels=1&seed=${seed}&data-dir=/tmp/slow-${seed}`, 300);
    console.log(`4x slower, seed ${seed}: exit ${run.code}; ${levelLines(run.lines).map((l) => l.rest).join("; ")}`);
    console.log(`     ${frameTimes(run.lines)}`);
  }
  await page.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  page.ws.close();
}

// The phone's screens at ratio 3, to be looked at: the first screen, a pour and the rank
// screen (a screenshot every second), a phone on its side, a bad link and an offline start.
async function phone(page) {
  const shot = (name) => page.screenshot(path.join(shotsDir, `${name}.png`));
  await page.emulate(390, 844, 3, true);
  await page.play("?seconds=4&data-dir=/tmp/phone", 60);
  await page.play("?seconds=3&data-dir=/tmp/phone", 60, { every: 2.5, prefix: path.join(shotsDir, "first-screen") });
  // A share sheet's stand-in, so the rank screen's button shows.
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: "navigator.share = () => Promise.resolve();" });
  await page.play("?autoplay&levels=1&seed=7&data-dir=/tmp/phone", 240, { every: 1, prefix: path.join(shotsDir, "play") });
  await page.send("Page.navigate", { url: base + "?levels=abc" });
  await page.notice(30);
  await shot("bad-link");
  await page.emulate(844, 390, 3, true);
  await page.send("Page.navigate", { url: base + "?seconds=30&data-dir=/tmp/phone" });
  await page.waitFor("window.Module && Module.calledRun", 60);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await shot("landscape");
  await page.emulate(390, 844, 3, true);
  await page.waitFor(`navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)`, 30);
  await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.send("Page.navigate", { url: base + "?seconds=30&data-dir=/tmp/phone" });
  await page.waitFor("window.Module && Module.calledRun", 60);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await shot("offline-start");
  // The splash, half way through a first load on 3G.
  const [, down, up, latency] = kNetworks[1];
  await page.send("Page.navigate", { url: "about:blank" });
  await page.send("Storage.clearDataForOrigin", { origin: new URL(base).origin, storageTypes: "all" });
  await page.send("Network.clearBrowserCache");
  await page.send("Network.emulateNetworkConditions", { offline: false, latency, downloadThroughput: down, uploadThroughput: up });
  await page.send("Page.navigate", { url: base + "?seconds=2&data-dir=/tmp/phone" });
  await new Promise((resolve) => setTimeout(resolve, 7000));
  await shot("splash");
  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  page.ws.close();
}

// The sound's unlock as a phone sees it (the browser's own autoplay policy): the browser's
// refusals logged by a first drag, and the audio's state after its release.
async function sound(page) {
  await page.send("Log.enable");
  await page.emulate(390, 844, 3, true);
  const from = page.lines.length;
  await page.send("Page.navigate", { url: base + "?seconds=30&data-dir=/tmp/sound" });
  await page.waitFor("window.Module && Module.calledRun", 60);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const state = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
  const before = await state();
  const touch = (type, x, y) => page.send("Input.dispatchTouchEvent",
                                          { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  await touch("touchStart", 195, 500);
  for (let i = 1; i <= 20; ++i) {
    await touch("touchMove", 195 + i * 4, 500);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  const during = await state();
  await touch("touchEnd");
  await new Promise((resolve) => setTimeout(resolve, 500));
  const after = await state();
  const refusals = page.lines.slice(from).filter((l) => /not allowed to start/.test(l));
  console.log(`sound: audio ${before} before the drag, ${during} during it, ${after} after its release; ` +
              `${refusals.length} refusals logged`);
  page.ws.close();
}

// The page follows the browser's languages; the Japanese and Chinese fonts come only for
// those languages (the first visit, in English, loaded none).
async function languages(page) {
  // The browser's languages, the game's LANGUAGE, the fonts loaded; the language the game
  // spoke last time, as the page kept it (null: a first visit), and as it keeps it now.
  const cases = [
    ["ja-JP,ja", "ja_JP:ja", "Noto Sans CJK JP", null, "ja"],
    ["zh-CN", "zh_CN", "Noto Sans CJK SC", null, "zh_CN"],
    ["de-DE,fr", "de_DE:fr", null, null, "de"],
    // A player who chose Japanese last time: its fonts come, whatever the browser says.
    ["de-DE,fr", "de_DE:fr", "Noto Sans CJK JP", "ja", "de"],
  ];
  await page.emulate(390, 844, 3, true);
  const userAgent = await page.evaluate("navigator.userAgent");
  const origin = new URL(base).origin;
  for (const [accept, list, family, before, after] of cases) {
    await page.send("Page.navigate", { url: "about:blank" });
    await page.send("Storage.clearDataForOrigin", { origin, storageTypes: "local_storage" });
    if (before !== null) {
      await page.send("Page.navigate", { url: base + "page.css" });
      await page.waitFor(`location.pathname.endsWith("page.css")`, 10);
      await page.evaluate(`localStorage.setItem("ballcascade-language", ${JSON.stringify(before)})`);
    }
    await page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: accept });
    page.takeBytes();
    const run = await page.play("?seconds=2&data-dir=/tmp/lang", 60);
    const keptNow = await page.evaluate(`localStorage.getItem("ballcascade-language")`);
    check(keptNow === after, `a browser in ${accept} (last time ${before}): the page keeps ${after} for next time: ${keptNow}`);
    const got = await page.evaluate(`JSON.stringify({ list: Module.ENV.LANGUAGE,
      fonts: (() => { try { return Module.FS.readdir("/fonts").filter((f) => f.endsWith(".otf")); } catch (e) { return []; } })(),
      names: (() => { try { return Module.FS.readdir("/fonts/names").filter((f) => f.endsWith(".otf")); } catch (e) { return []; } })() })`);
    const { list: seen, fonts, names } = JSON.parse(got);
    // The settings name every language in its own script, in every language.
    check(JSON.stringify(names.sort()) === JSON.stringify(kNameFonts),
          `a browser in ${accept}: the languages' names have their fonts in the first load: ${JSON.stringify(names)}`);
    const fetched = page.takeBytes().files.filter(([url]) => url.includes("/fonts/")).length;
    const want = family ? [`${family}-Bold.otf`, `${family}-Regular.otf`] : [];
    check(run.code === 0 && seen === list && JSON.stringify(fonts.sort()) === JSON.stringify(want) &&
          fetched === want.length,
          `a browser in ${accept}: LANGUAGE=${seen}, fonts ${JSON.stringify(fonts)} (${fetched} fetched)`);
  }
  await page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: "en-US" });
}

const kNameFonts = ["Noto Sans CJK JP-Bold.otf", "Noto Sans CJK JP-Regular.otf",
                    "Noto Sans CJK SC-Bold.otf", "Noto Sans CJK SC-Regular.otf"];

async function everyCheck(page, browserUrl) {
  // A person's visit, in real time: the first level played by itself to its end, its
  // screen, then a reload that must go on from the saved record at level 2.
  // First as a phone held upright, then in a wide desktop window.
  // The phone's pixel ratio is 3: the canvas must draw at the screen's pixels, and the first
  // load (nothing cached, no service worker yet) must stay small on the wire.
  const visits = [["first visit", 1, [390, 844, 3, true]], ["after a reload", 2, [1280, 720, 1, false]]];
  for (const [visit, level, metrics] of visits) {
    await page.emulate(...metrics);
    page.takeBytes();
    // Headless Chromium has no share sheet: a stand-in keeps what would be shared, and
    // the rank screen's button is pressed once it shows.
    let shared = null;
    if (level === 1) {
      await page.send("Page.addScriptToEvaluateOnNewDocument", { source:
        "navigator.share = (data) => { window.bcShared = data; return Promise.resolve(); };" });
      shared = page.waitFor(`(() => { const b = document.getElementById("share");
        if (!b || b.hidden) return null; b.click(); return window.bcShared || null; })()`, 200);
    }
    const run = await page.play("?autoplay&levels=1&seed=7", 240);
    if (shared) {
      const data = await shared;
      const score = (/, (\d+) counted,/.exec(levelLines(run.lines)[0]?.rest || "") || [])[1];
      check(data && score && data.text.includes(score) && data.url === base,
            `${visit}: the rank screen shares the score ${score}: ${JSON.stringify(data)}`);
    }
    if (level === 1) {
      const ratio = await page.evaluate(`(() => { const c = document.getElementById("canvas");
        return c.width / c.getBoundingClientRect().width; })()`);
      check(ratio >= 2.5, `${visit}: the canvas holds ${ratio.toFixed(2)} device pixels per CSS pixel at ratio 3`);
      const { total, files } = page.takeBytes();
      const biggest = files.sort((a, b) => b[1] - a[1]).slice(0, 3)
        .map(([url, b]) => `${url.replace(base, "")} ${(b / 1e6).toFixed(2)} MB`).join(", ");
      check(!files.some(([url]) => url.includes("/fonts/")), `${visit}: in English, no Japanese or Chinese font was loaded`);
      check(total <= kFirstLoadBytes,
            `${visit}: the first load is ${(total / 1e6).toFixed(2)} MB on the wire (at most ${kFirstLoadBytes / 1e6}; ${biggest})`);
    }
    const shot = await page.screenshot(path.join(shotsDir, `visit-${level}.png`));
    const levels = levelLines(run.lines);
    check(run.code === 0, `${visit}: the game ran and exited 0 (${run.code})`);
    check(levels.length === 1 && levels[0].number === level && ended(levels[0]),
          `${visit}: level ${level} played to its end: ${levels.map((l) => l.rest).join("; ") || "no level line"}`);
    check(colourCount(shot) > 64, `${visit}: the screenshot shows the game (${colourCount(shot)} colours)`);
    console.log(`     ${frameTimes(run.lines)}`);
    if (run.code !== 0) console.log(run.lines.slice(-20).join("\n"));
  }

  // A player who leaves in the middle of a game: level 3 won and level 4 begun when the
  // page is left. Progress reaches the disk only when the game loses focus, so only the
  // page's pagehide handler can have saved it: the next visit must begin at level 4.
  const left = await page.leaveAfter("?autoplay&seed=7&trace=/tmp/trace.jsonl", "OnTopViewShow", 2, 120);
  check(left, "leaving mid-game: level 3 was played and level 4 begun");
  const back = await page.play("?autoplay&levels=1&seed=7", 240);
  const backLevels = levelLines(back.lines);
  check(back.code === 0 && backLevels.length === 1 && backLevels[0].number === 4,
        `after leaving mid-game: the next visit went on at level 4 (${backLevels.map((l) => l.number).join() || "no level line"})`);

  // Every view, faster than real time (the virtual clock, as the desktop's --headless):
  // the fixed first three levels (without offers, so ci-web.sh can set the desktop's same
  // run beside it), then each top view once over the bottom views in turn.
  const runs = [["?headless&no-offers&levels=3&seed=3&data-dir=/tmp/views", 3]];
  for (let top = 1; top <= 15; ++top) {
    const bottom = ((top - 1) % 11) + 1;
    runs.push([`?headless&autoplay&levels=1&seed=${top}&data-dir=/tmp/views&views=${top},${bottom}`, 1]);
  }
  const tops = new Set(), bottoms = new Set();
  for (const [query, count] of runs) {
    const run = await page.play(query, 120);
    const levels = levelLines(run.lines);
    const ok = run.code === 0 && levels.length === count && levels.every(ended);
    check(ok, `${query}: ${levels.map((l) => `U${l.top}/L${l.bottom} ${l.rest}`).join("; ") || "no level line"}`);
    if (!ok) console.log(run.lines.slice(-20).join("\n"));
    if (count === 3) console.log(`     ${frameTimes(run.lines)}`);
    for (const l of levels) if (ended(l)) { tops.add(l.top); bottoms.add(l.bottom); }
  }
  check(tops.size === 15 && bottoms.size === 11,
        `every view played: ${tops.size} of 15 top views, ${bottoms.size} of 11 bottom views`);

  await badLinks(page);
  await languages(page);
  await offline(page);
  await twoTabs(page, browserUrl);
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ballcascade-chromium-"));
  const { chromium, browserUrl } = await startChromium(profile);
  try {
    const page = await Page.open(browserUrl);
    if (mode === "--tour") return await tour(page);
    if (mode === "--measure") return await measure(page);
    if (mode === "--phone") return await phone(page);
    if (mode === "--sound") return await sound(page);
    if (mode === "--slow") return await slow(page);
    if (mode === "--tabs") await twoTabs(page, browserUrl);
    else await everyCheck(page, browserUrl);
    page.ws.close();
  } finally {
    const gone = new Promise((resolve) => chromium.once("exit", resolve));
    chromium.kill();
    await gone;
    // Chromium's helpers may still be writing to the profile for a moment after it exits.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (e) {
      console.log(`     the browser's profile ${profile} is left behind: ${e.message}`);
    }
  }
  console.log(`${failures.length === 0 ? "passed" : "FAILED"}: browser build, ${failures.length} failed checks`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error("drive.js: " + e.stack);
  process.exit(1);
});
