// The page around the game: passes the address's options on (and says on the page what is
// wrong with a bad one), shows the download's progress, lets one tab play at a time, fits the
// portrait canvas to the window, unlocks sound on the first release, loads the Japanese and
// Chinese fonts for those languages, and tells the game when the page is hidden or left, so
// the save is written and stored.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const splash = document.getElementById("splash");
  const notice = document.getElementById("notice");
  const share = document.getElementById("share");
  const GAME_W = 540, GAME_H = 960;
  const build = window.bcBuild || { catalogues: [], version: "" };
  const logic = window.pageLogic;

  // --- The player's language ----------------------------------------------------------------
  // As the game chooses it (its LANGUAGE is this list), or as it spoke last time (the player's
  // setting may choose another): the page's own texts come from the same catalogues
  // (page-texts.js, made at build time).
  const KEPT_LANGUAGE = "ballcascade-language";
  const kept = (() => { try { return localStorage.getItem(KEPT_LANGUAGE); } catch (e) { return null; } })();
  const languages = logic.gettextLanguages(navigator.languages || [navigator.language]);
  const browserCatalogue = logic.chosenCatalogue(languages, build.catalogues || []);
  const catalogue = logic.pageCatalogue(kept, languages, build.catalogues || []);
  const t = logic.translator((window.bcTexts || {})[catalogue]);
  if (catalogue) document.documentElement.lang = catalogue.replace("_", "-");
  for (const element of document.querySelectorAll("[data-t]")) {
    element.textContent = t(element.textContent.trim());
  }

  function fit() {
    const vw = window.visualViewport ? window.visualViewport.width : window.innerWidth;
    const vh = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    const scale = Math.min(vw / GAME_W, vh / GAME_H);
    canvas.style.width = Math.floor(GAME_W * scale) + "px";
    canvas.style.height = Math.floor(GAME_H * scale) + "px";
    // The share button sits at the top centre, between the game's level badge and its
    // corner button, clear of the rank screen's panel.
    share.style.top = Math.floor((vh - GAME_H * scale) / 2 + GAME_H * scale * 0.032 - 22) + "px";
  }
  // Registered before SDL's own resize handler, so SDL sizes the canvas's pixels from the
  // CSS size set here (times the pixel ratio, web/library.js).
  window.addEventListener("resize", fit);
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", () => {
      const before = canvas.style.width + canvas.style.height;
      fit();
      // SDL hears only the window's resize: tell it when only the visual viewport changed.
      if (canvas.style.width + canvas.style.height !== before) window.dispatchEvent(new Event("resize"));
    });
  }
  fit();

  // --- What the page says ------------------------------------------------------------------
  let noticeShown = false;
  function showNotice(text, action, onAction) {
    noticeShown = true;
    splash.classList.add("gone");
    status.textContent = "";
    notice.querySelector(".text").textContent = text;
    const button = notice.querySelector(".action");
    button.hidden = !action;
    button.textContent = action || "";
    button.onclick = onAction || null;
    notice.hidden = false;
  }
  function hideNotice() {
    noticeShown = false;
    notice.hidden = true;
  }
  function playWithoutOptions() {
    window.location.href = window.location.pathname;
  }
  // The download's progress: the .wasm (counted here as it streams in) and the .data (the
  // loader's status), each weighed by its compressed size.
  const loaded = { wasm: 0, data: 0 };
  function showLoad() {
    const w = build.wasm ? build.wasm.weight : 3, d = build.data ? build.data.weight : 1;
    const fraction = (w * loaded.wasm + d * loaded.data) / (w + d);
    if (fraction >= 1) showProgress(1, t("Starting…"));
    else showProgress(fraction, `${t("Loading…")} ${Math.floor(100 * fraction)}%`);
  }
  function showProgress(fraction, what) {
    if (noticeShown) return;
    if (fraction !== null) {
      splash.querySelector(".fill").style.width = (100 * fraction).toFixed(1) + "%";
      splash.querySelector(".bar").setAttribute("aria-valuenow", Math.round(100 * fraction));
    }
    splash.querySelector(".what").textContent = what;
  }

  // --- The address's options ----------------------------------------------------------------
  let args;
  try {
    args = queryArgs(window.location.search);
  } catch (e) {
    console.error("ballcascade: " + e.message);
    const reason = e.text ? t(e.text, ...(e.values || [])) : e.message;
    showNotice(t("This link's options can't be used:") + "\n" + reason, t("Play without the options"),
               playWithoutOptions);
    return;
  }
  const headless = args.includes("--headless");

  // The game's own complaints about its options come before it exits; the page shows them.
  const complaints = [];
  let started = false;

  // --- Sound --------------------------------------------------------------------------------
  // Browsers start audio only within a gesture, and on a phone a touch's start is none (its
  // release is): resuming on anything else only logs a refusal. So the context is resumed on
  // the first event that carries the gesture, and the game drops sounds until it runs.
  let audio = null;
  function unlockSound() {
    if (!audio || audio.state !== "suspended") return;
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    audio.resume().catch(() => {});
  }
  for (const type of ["pointerup", "touchend", "keydown", "click"]) {
    window.addEventListener(type, unlockSound, { capture: true });
  }
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // --- The page's visibility ----------------------------------------------------------------
  let yielded = false;
  // A hidden page gets no animation frames, so the game is told directly.
  function hidden() { if (Module.calledRun && Module._bc_page_hidden) Module._bc_page_hidden(); }
  function shown() { if (!yielded && Module.calledRun && Module._bc_page_shown) Module._bc_page_shown(); }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") hidden(); else shown();
  });
  window.addEventListener("pagehide", hidden);
  // A phone turned on its side shows "turn your phone upright" (page.css): the game pauses.
  const onItsSide = window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 600px)");
  onItsSide.addEventListener("change", () => { if (onItsSide.matches) hidden(); else shown(); });

  // --- One tab at a time --------------------------------------------------------------------
  // The tab that plays holds a lock. Another tab that finds it taken asks over a channel
  // whether a tab still plays (a closing one may hold it a moment longer); if one answers, the
  // player may play here: the playing tab then saves, stops, writes its storage a last time and
  // lets the lock go, and this tab starts on what it stored.
  const LOCK = "ballcascade-play";
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("ballcascade") : null;
  let holding = false;
  let releaseLock = null;

  function holdLock(options) {
    return new Promise((granted) => {
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) {
          granted(false);
          return undefined;
        }
        holding = true;
        granted(true);
        return new Promise((release) => { releaseLock = release; });
      }).catch(() => granted(false));
    });
  }

  async function yieldToOtherTab() {
    if (!holding || yielded) return;
    yielded = true;
    if (Module.calledRun && Module._bc_page_yield) Module._bc_page_yield();
    if (Module.bcFreezeStorage) Module.bcFreezeStorage();
    if (Module.bcStorageSettled) await Module.bcStorageSettled();
    showNotice(t("Ball Cascade went on in another tab; your progress went with it."), t("Play here"), () => {
      sessionStorage.setItem("ballcascade-take", "1");
      window.location.reload();
    });
    holding = false;
    if (releaseLock) releaseLock();
  }

  if (channel) {
    channel.onmessage = (e) => {
      if (!holding || yielded) return;
      if (e.data === "who-plays") channel.postMessage("here");
      else if (e.data === "take") yieldToOtherTab();
    };
  }

  function someonePlays() {
    if (!channel) return Promise.resolve(true);
    return new Promise((resolve) => {
      const listen = new BroadcastChannel("ballcascade");
      const timer = setTimeout(() => { listen.close(); resolve(false); }, 400);
      listen.onmessage = (e) => {
        if (e.data !== "here") return;
        clearTimeout(timer);
        listen.close();
        resolve(true);
      };
      channel.postMessage("who-plays");
    });
  }

  async function takeTurn() {
    if (!navigator.locks) return; // no locks: every tab plays, as before
    if (await holdLock({ ifAvailable: true })) return;
    const take = sessionStorage.getItem("ballcascade-take");
    sessionStorage.removeItem("ballcascade-take");
    if (!take && (await someonePlays())) {
      await new Promise((resolve) => {
        showNotice(t("Ball Cascade is open in another tab.\nPlay here, and the game there stops and keeps your progress."),
                   t("Play here"), () => { hideNotice(); resolve(); });
      });
    }
    showProgress(null, t("Waiting for the other tab to save…"));
    if (channel) channel.postMessage("take");
    await holdLock({});
    hideNotice();
  }

  // --- Languages and their fonts ------------------------------------------------------------
  const CJK = { ja: "Noto Sans CJK JP", zh_CN: "Noto Sans CJK SC" };

  // The fonts of the language the game spoke last time and of the browser's (the game may
  // start in either: its setting, or the browser's when the setting was cleared).
  async function loadFonts() {
    const families = [...new Set([CJK[catalogue], CJK[browserCatalogue]].filter(Boolean))];
    const files = await Promise.all(families.flatMap((family) => ["Regular", "Bold"].map(async (weight) => {
      const name = `${family}-${weight}.otf`;
      const reply = await fetch("fonts/" + encodeURIComponent(name));
      if (!reply.ok) throw new Error(`fonts/${name}: ${reply.status}`);
      return [name, new Uint8Array(await reply.arrayBuffer())];
    })));
    if (!files.length) return;
    Module.FS.mkdirTree("/fonts");
    for (const [name, bytes] of files) Module.FS.writeFile("/fonts/" + name, bytes);
  }

  // --- The game -----------------------------------------------------------------------------
  function gate(name, work) {
    Module.addRunDependency(name);
    work().catch((e) => console.error(`ballcascade: ${name}: ${e.message || e}`))
      .finally(() => Module.removeRunDependency(name));
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (!started && /^ballcascade: /.test(text)) complaints.push(text);
    },
    preRun: [() => {
      // gettext's list, which the game reads as it reads LANGUAGE on the desktop.
      if (languages.length) Module.ENV.LANGUAGE = languages.join(":");
      gate("one tab", takeTurn);
      gate("fonts", loadFonts);
    }],
    postRun: [() => {
      started = true;
      keepForOffline();
      splash.classList.add("gone");
      if (headless && !noticeShown) {
        status.textContent = t("Playing headless, faster than real time: nothing is drawn.\nThe report goes to the console.");
      }
    }],
    setStatus: (text) => {
      const fraction = logic.loadFraction(text);
      if (fraction !== null) loaded.data = fraction;
      else if (text) loaded.data = 1;
      showLoad();
    },
    // The program streams in and compiles as it comes, counted on its way.
    instantiateWasm: (imports, ready) => {
      fetch("ballcascade.wasm", { credentials: "same-origin" }).then((reply) => {
        if (!reply.ok) throw new Error(`ballcascade.wasm: ${reply.status}`);
        let body = reply;
        if (reply.body && build.wasm) {
          const reader = reply.body.getReader();
          let got = 0;
          body = new Response(new ReadableStream({
            async pull(controller) {
              const { done, value } = await reader.read();
              if (done) {
                loaded.wasm = 1;
                showLoad();
                controller.close();
                return;
              }
              got += value.length;
              loaded.wasm = Math.min(1, got / build.wasm.bytes);
              showLoad();
              controller.enqueue(value);
            },
          }), { headers: { "Content-Type": "application/wasm" } });
        }
        return WebAssembly.instantiateStreaming(body, imports);
      }).then((result) => ready(result.instance, result.module)).catch((e) => {
        console.error("ballcascade: " + e.message);
        showNotice(t("The game could not be loaded. Check the connection and try again."),
                   t("Try again"), () => window.location.reload());
      });
      return {};
    },
    onAudioContext: (ctx) => { audio = ctx; },
    // The language the game speaks now, kept for the next visit's texts and fonts.
    bcLanguageInUse: (code) => {
      try { localStorage.setItem(KEPT_LANGUAGE, code); } catch (e) { /* no storage: the browser's */ }
    },
    // The rank screen offers its score to the system's share sheet (null: the screen closed).
    bcOfferShare: (title, text) => {
      share.hidden = !title || typeof navigator.share !== "function";
      share.onclick = () => {
        navigator.share({ title, text, url: window.location.origin + window.location.pathname })
          .catch((e) => { if (e.name !== "AbortError") console.warn("ballcascade: sharing failed: " + e); });
      };
    },
    onAbort: (what) => {
      showNotice(t("The game stopped: {0}", what), t("Start again"), () => window.location.reload());
      console.error("ballcascade: aborted: " + what);
    },
    onGameExit: (code) => {
      started = true;
      console.log("ballcascade: exit " + code);
      if (code === 0) {
        status.textContent = "";
        return;
      }
      if (complaints.length) {
        showNotice(t("This link's options can't be used:") + "\n" + complaints.map(logic.optionReason).join("\n"),
                   t("Play without the options"), playWithoutOptions);
      } else {
        showNotice(t("The game stopped ({0}); the console says why.", code), t("Start again"),
                   () => window.location.reload());
      }
    },
  };

  // A second visit starts from the service worker's copy, also offline. Registered once the
  // game runs, so its copying (revalidations of what was just loaded) doesn't slow the start.
  function keepForOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js")
      .catch((e) => console.warn("ballcascade: no offline copy: " + e.message));
  }

  const script = document.createElement("script");
  script.src = "ballcascade.js";
  script.onerror = () => showNotice(t("The game could not be loaded. Check the connection and try again."),
                                    t("Try again"), () => window.location.reload());
  document.body.appendChild(script);
})();
