// The page's half of the browser host. It makes sure one tab plays (a second one is told the game
// is open elsewhere), mounts the save's IndexedDB-backed folder and writes it back whenever the
// game wrote to it, unpacks the assets (the small boot pack before the game starts, the screens'
// pictures while the loading screen shows), starts the game module and tells it when the page is
// hidden and shown. The C++ host (host/web/BrowserHost.cpp) reaches the page through Module.page:
// the text field, notifications, sharing and downloads.
"use strict";

(() => {
  const kLockName = "vorpel-game";
  const kDataDir = "/data";
  const kFirstFrameMark = "vorpel-first-frame";

  const statusBox = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  function showStatus(text) {
    statusBox.textContent = text;
    statusBox.hidden = false;
  }

  // ?master=URL (http or https, relative to the page), ?skip-tutorial and ?verbose.
  function readOptions() {
    const query = new URLSearchParams(location.search);
    let masterUrl = new URL(".", location.href).href;
    if (query.has("master")) {
      let address = null;
      try {
        address = new URL(query.get("master"), location.href);
      } catch (failure) {
        address = null;
      }
      if (!address || (address.protocol !== "http:" && address.protocol !== "https:")) {
        showStatus("The master address must be an http or https address.");
        return null;
      }
      masterUrl = address.href;
    }
    return {masterUrl, skipTutorial: query.has("skip-tutorial"), verbose: query.has("verbose")};
  }

  // ---- the asset packs: an index of {path, start, end} over one file of concatenated bytes

  function fetchPack(name) {
    const index = fetch(`${name}.json`).then((response) => {
      if (!response.ok) throw new Error(`${name}.json: HTTP ${response.status}`);
      return response.json();
    });
    const data = fetch(`${name}.pack`).then((response) => {
      if (!response.ok) throw new Error(`${name}.pack: HTTP ${response.status}`);
      return response.arrayBuffer();
    });
    return Promise.all([index, data]).then(([files, bytes]) => ({files, bytes: new Uint8Array(bytes)}));
  }

  function unpack(FS, pack) {
    for (const file of pack.files) {
      const folder = file.path.substring(0, file.path.lastIndexOf("/"));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(file.path, pack.bytes.subarray(file.start, file.end));
    }
  }

  // ---- the save: /data in IndexedDB, written back after every change the game makes

  function keepSaved(FS) {
    let dirty = false;
    let syncing = false;
    let timer = 0;
    const persist = () => {
      if (syncing) return;
      if (!dirty) return;
      dirty = false;
      syncing = true;
      FS.syncfs(false, (failure) => {
        syncing = false;
        if (failure) console.error("vorpel: the save could not be written to the browser's storage", failure);
        if (dirty) persist();
      });
    };
    const changed = (path) => {
      if (!path || !path.startsWith(kDataDir + "/")) return;
      dirty = true;
      // After the frame that wrote: a save point writes several files, one write keeps them.
      if (!timer) timer = setTimeout(() => { timer = 0; persist(); }, 0);
    };
    // Every write, removal and rename the game's C library makes goes through these.
    const watch = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function watched(...args) {
        const result = original.apply(this, args);
        changed(pathOf(args));
        return result;
      };
    };
    watch("write", (args) => args[0] && args[0].path);
    watch("unlink", (args) => args[0]);
    watch("rename", (args) => args[1]);
    watch("truncate", (args) => (typeof args[0] === "string" ? args[0] : null));
    watch("ftruncate", (args) => (FS.getStream(args[0]) || {}).path);
    return {now: persist};
  }

  function askForPersistentStorage() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => {
        console.log(`vorpel: the browser ${granted ? "keeps" : "may clear"} the save under storage pressure`);
      });
    }
  }

  // ---- the page parts of the host

  // The game's picture sits in the middle of the canvas, scaled to fit (the game pillarboxes).
  function gameArea(screenWidth, screenHeight) {
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / screenWidth, box.height / screenHeight);
    return {
      scale,
      left: box.left + (box.width - screenWidth * scale) / 2,
      top: box.top + (box.height - screenHeight * scale) / 2,
    };
  }

  function makeTextField() {
    const field = document.getElementById("text-field");
    let placed = null;
    const layOut = () => {
      if (!placed) return;
      const area = gameArea(placed.screenWidth, placed.screenHeight);
      field.style.left = `${area.left + (placed.x - placed.width / 2) * area.scale}px`;
      field.style.top = `${area.top + (placed.y - placed.height / 2) * area.scale}px`;
      field.style.width = `${placed.width * area.scale}px`;
      field.style.height = `${placed.height * area.scale}px`;
      field.style.setProperty("--field-font-size", `${30 * area.scale}px`);
    };
    window.addEventListener("resize", layOut);
    return {
      place(x, y, width, height, screenWidth, screenHeight) {
        placed = {x, y, width, height, screenWidth, screenHeight};
        layOut();
      },
      setVisible(visible) {
        field.hidden = !visible;
        if (!visible) field.blur();
      },
      setText(text) { field.value = text; },
      getText() { return field.value; },
      blur() { field.blur(); },
    };
  }

  function makeNotifications() {
    const entries = new Map();
    const list = document.getElementById("away-list");
    list.querySelector("button").addEventListener("click", () => { list.hidden = true; });
    let askOnNextTap = false;
    const allowed = () => "Notification" in window && Notification.permission === "granted";
    const deliver = (id) => {
      const entry = entries.get(id);
      if (!entry || entry.shown || !allowed()) return;
      entry.shown = true;
      const options = {body: entry.message, tag: `vorpel-${id}`, icon: "icons/icon-192.png"};
      const registration = navigator.serviceWorker ? navigator.serviceWorker.getRegistration() : Promise.resolve(null);
      registration.then((worker) => {
        if (worker) return worker.showNotification("Vorpel", options);
        return new Notification("Vorpel", options);
      }).catch((failure) => console.warn("vorpel: a notification could not be shown", failure));
    };
    // The browser may ask only while the player acts: the first tap after something was scheduled.
    canvas.addEventListener("pointerup", () => {
      if (!askOnNextTap || !("Notification" in window)) return;
      askOnNextTap = false;
      if (Notification.permission === "default") Notification.requestPermission();
    });
    return {
      schedule(id, message, dueAt) {
        const previous = entries.get(id);
        if (previous) clearTimeout(previous.timer);
        const entry = {message, dueAt, shown: false, timer: 0};
        entries.set(id, entry);
        if (allowed()) entry.timer = setTimeout(() => deliver(id), Math.max(0, dueAt - Date.now()));
        askOnNextTap = true;
      },
      cancelAll() {
        for (const entry of entries.values()) clearTimeout(entry.timer);
        entries.clear();
      },
      showMissed(now) {
        const missed = [...entries.values()].filter((entry) => entry.dueAt <= now && !entry.shown)
          .sort((a, b) => a.dueAt - b.dueAt);
        if (missed.length === 0) return;
        const items = list.querySelector("ul");
        items.replaceChildren(...missed.map((entry) => {
          entry.shown = true;
          const item = document.createElement("li");
          item.textContent = entry.message;
          return item;
        }));
        list.hidden = false;
      },
    };
  }

  function download(bytes, fileName) {
    const link = document.createElement("a");
    const address = URL.createObjectURL(new Blob([bytes], {type: "image/jpeg"}));
    link.href = address;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 10000);
    return true;
  }

  function makePageHost(options, game, onFirstFrame) {
    let frames = 0;
    return {
      options,
      textField: makeTextField(),
      notifications: makeNotifications(),
      frameDrawn(first) {
        frames += 1;
        if (first) {
          performance.mark(kFirstFrameMark);
          console.log(`vorpel: first frame drawn at ${Math.round(performance.now())} ms`);
          onFirstFrame();
        }
      },
      framesDrawn() { return frames; },
      // The Web Share API with the picture where the browser shares files; otherwise the picture
      // is downloaded and the text copied, for the player to post. True when it was done.
      async share(service, text, imagePath) {
        const bytes = game.module.FS.readFile(imagePath);
        const file = new File([bytes], "vorpel.jpg", {type: "image/jpeg"});
        if (navigator.canShare && navigator.canShare({files: [file]})) {
          try {
            await navigator.share({files: [file], text});
            return true;
          } catch (failure) {
            if (failure.name === "AbortError") return false;
            console.warn(`vorpel: sharing to ${service} failed; downloading the picture`, failure);
          }
        }
        if (navigator.clipboard && text) navigator.clipboard.writeText(text).catch(() => {});
        return download(bytes, `vorpel-${service.toLowerCase()}.jpg`);
      },
      download(imagePath, fileName) {
        try {
          return download(game.module.FS.readFile(imagePath), fileName);
        } catch (failure) {
          console.warn("vorpel: the picture could not be downloaded", failure);
          return false;
        }
      },
    };
  }

  // ---- start

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${source} could not be loaded`));
      document.body.appendChild(script);
    });
  }

  function followVisibility(module, save) {
    const hidden = () => {
      module._vorpelPageHidden();
      if (save()) save().now();
    };
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") hidden();
      else module._vorpelPageShown();
    });
    window.addEventListener("pagehide", hidden);
    window.addEventListener("pageshow", (event) => {
      if (event.persisted) module._vorpelPageShown();
    });
  }

  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((failure) => {
      console.warn("vorpel: the game cannot be kept for offline play", failure);
    });
  }

  function start(options) {
    const game = {module: null};
    const bootPack = fetchPack("boot");
    // The screens' pictures are fetched once the loading screen shows, so they do not slow it.
    let gamePackArrived = null;
    const gamePack = new Promise((resolve, reject) => { gamePackArrived = {resolve, reject}; });
    const page = makePageHost(options, game, () => {
      fetchPack("game").then(gamePackArrived.resolve, gamePackArrived.reject);
    });
    let save = null;
    const config = {
      canvas,
      page,
      // The game logs on standard error, every kind of line; the page's own failures are errors.
      print: (line) => console.log(line),
      printErr: (line) => console.log(line),
      preRun: [(module) => {
        const FS = module.FS;
        module.addRunDependency("vorpel-save-and-boot-pack");
        FS.mkdir(kDataDir);
        FS.mount(module.IDBFS, {}, kDataDir);
        const saveLoaded = new Promise((resolve, reject) => {
          FS.syncfs(true, (failure) => (failure ? reject(failure) : resolve()));
        });
        Promise.all([saveLoaded, bootPack]).then(([, pack]) => {
          unpack(FS, pack);
          save = keepSaved(FS);
          module.removeRunDependency("vorpel-save-and-boot-pack");
        }).catch((failure) => {
          console.error("vorpel: the game could not start", failure);
          showStatus("The game could not be loaded. Check the connection and reload the page.");
        });
      }],
    };
    loadScript("vorpel-web.js")
      .then(() => createVorpel(config))
      .then((module) => {
        game.module = module;
        followVisibility(module, () => save);
        askForPersistentStorage();
        gamePack.then((pack) => {
          unpack(module.FS, pack);
          module._vorpelContentArrived();
        }).catch((failure) => {
          console.error("vorpel: the screens' pictures could not be loaded", failure);
          showStatus("The game's pictures could not be loaded. Check the connection and reload the page.");
        });
        if (document.readyState === "complete") registerWorker();
        else window.addEventListener("load", registerWorker);
      })
      .catch((failure) => {
        console.error("vorpel: the game could not start", failure);
        showStatus("The game could not be loaded. Check the connection and reload the page.");
      });
  }

  // One tab plays; another one waits and starts once the first is closed.
  function whenThisTabPlays(play) {
    if (!navigator.locks) {
      play();
      return;
    }
    navigator.locks.request(kLockName, {ifAvailable: true}, (lock) => {
      if (!lock) {
        showStatus("Vorpel is open in another tab. It continues here once that tab is closed.");
        navigator.locks.request(kLockName, () => location.reload());
        return undefined;
      }
      play();
      return new Promise(() => {});
    });
  }

  const options = readOptions();
  if (options) whenThisTabPlays(() => start(options));
})();
