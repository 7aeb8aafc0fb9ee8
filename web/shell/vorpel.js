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

  // The files a closing page had not yet got into IndexedDB, kept in localStorage, which is
  // written at once: a page being closed may lose a transaction it began (the browser aborts what
  // is unfinished when it unloads the page), so the next start puts these back.
  const kUnsavedKey = "vorpel-unsaved-files";

  function toBase64(bytes) {
    let text = "";
    for (let start = 0; start < bytes.length; start += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(start, start + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
    return bytes;
  }

  // Puts back what the last page kept in localStorage, where the save in IndexedDB is not newer.
  // Returns the paths put back, which still have to reach IndexedDB.
  function putBackUnsaved(FS) {
    const text = localStorage.getItem(kUnsavedKey);
    if (!text) return [];
    let files = null;
    try {
      files = JSON.parse(text);
    } catch (failure) {
      console.error("vorpel: the save kept while the page closed is unreadable; it is dropped", failure);
      localStorage.removeItem(kUnsavedKey);
      return [];
    }
    const restored = [];
    // Sorted, so each folder comes before what is in it.
    for (const path of Object.keys(files).sort()) {
      const entry = files[path];
      if (!path.startsWith(kDataDir + "/") || path.includes("/../")) continue;
      const found = FS.analyzePath(path);
      if (found.exists && entry && FS.stat(path).mtime.getTime() > entry.timestamp) continue;
      try {
        if (!entry) {
          if (found.exists && !FS.isDir(FS.stat(path).mode)) FS.unlink(path);
        } else if (FS.isDir(entry.mode)) {
          if (!found.exists) FS.mkdir(path, entry.mode);
        } else {
          FS.writeFile(path, fromBase64(entry.contents));
          FS.chmod(path, entry.mode);
        }
        if (entry) FS.utime(path, entry.timestamp, entry.timestamp);
        restored.push(path);
      } catch (failure) {
        console.error(`vorpel: ${path} could not be put back from the closing page's copy`, failure);
      }
    }
    if (restored.length > 0) {
      console.log(`vorpel: ${restored.length} file(s) the last page kept on closing put back`);
    } else {
      // The stored save had all of it already.
      localStorage.removeItem(kUnsavedKey);
    }
    return restored;
  }

  // The files the game changed go to IndexedDB in one transaction whose requests are all made in
  // the same turn. The entries are the ones the IndexedDB file system reads when the folder is
  // mounted on the next visit. What a closing page has not seen committed goes to localStorage.
  function keepSaved(module, restored) {
    const FS = module.FS;
    const changedPaths = new Set(restored);
    // Path -> the write that carries its latest contents, until that write is committed.
    const uncommitted = new Map();
    let writes = 0;
    let timer = 0;
    const database = () => module.IDBFS.dbs[kDataDir];
    const entryOf = (path) => {
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) return {timestamp: stat.mtime, mode: stat.mode};
      return {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
    };
    const now = () => {
      if (timer) clearTimeout(timer);
      timer = 0;
      if (changedPaths.size === 0) return;
      const handle = database();
      if (!handle) {
        console.error("vorpel: the browser's storage is not open; the save stays unwritten");
        return;
      }
      // The folders between /data and each file come along, so the file can be put back.
      const paths = new Set();
      for (const path of changedPaths) {
        for (let folder = path.substring(0, path.lastIndexOf("/")); folder.length > kDataDir.length;
          folder = folder.substring(0, folder.lastIndexOf("/"))) {
          paths.add(folder);
        }
        paths.add(path);
      }
      changedPaths.clear();
      writes += 1;
      const write = writes;
      for (const path of paths) uncommitted.set(path, write);
      const restoring = restored.length > 0;
      restored = [];
      try {
        const transaction = handle.transaction(["FILE_DATA"], "readwrite");
        const store = transaction.objectStore("FILE_DATA");
        for (const path of paths) {
          if (FS.analyzePath(path).exists) store.put(entryOf(path), path);
          else store.delete(path);
        }
        transaction.oncomplete = () => {
          for (const path of paths) {
            if (uncommitted.get(path) === write) uncommitted.delete(path);
          }
          // The closing page's copy is in IndexedDB now, and anything newer follows it there.
          if (restoring) localStorage.removeItem(kUnsavedKey);
        };
        transaction.onerror = () => {
          console.error("vorpel: the save could not be written to the browser's storage", transaction.error);
        };
      } catch (failure) {
        console.error("vorpel: the save could not be written to the browser's storage", failure);
      }
    };
    // The page is going: what is not committed yet is copied where it is written at once.
    const closing = () => {
      now();
      if (uncommitted.size === 0) return;
      const files = {};
      for (const path of uncommitted.keys()) {
        if (!FS.analyzePath(path).exists) {
          files[path] = null;
          continue;
        }
        const entry = entryOf(path);
        files[path] = {timestamp: entry.timestamp.getTime(), mode: entry.mode,
          contents: entry.contents ? toBase64(entry.contents) : undefined};
      }
      try {
        localStorage.setItem(kUnsavedKey, JSON.stringify(files));
      } catch (failure) {
        console.error("vorpel: the save could not be kept while the page closed", failure);
      }
    };
    const changed = (path) => {
      if (!path || !path.startsWith(kDataDir + "/")) return;
      changedPaths.add(path);
      // After the frame that wrote: a save point writes several files, one transaction keeps them.
      if (!timer) timer = setTimeout(now, 0);
    };
    // Every write, removal and rename the game's C library makes goes through these.
    const watch = (name, pathsOf) => {
      const original = FS[name];
      FS[name] = function watched(...args) {
        const result = original.apply(this, args);
        for (const path of pathsOf(args)) changed(path);
        return result;
      };
    };
    watch("write", (args) => [args[0] && args[0].path]);
    watch("unlink", (args) => [args[0]]);
    watch("rename", (args) => [args[0], args[1]]);
    watch("truncate", (args) => [typeof args[0] === "string" ? args[0] : null]);
    watch("ftruncate", (args) => [(FS.getStream(args[0]) || {}).path]);
    if (changedPaths.size > 0) timer = setTimeout(now, 0);
    return {now, closing};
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

  // Hidden, the game goes to the background, which is a save point; the save is written at once.
  function followVisibility(module, save) {
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") {
        module._vorpelPageHidden();
        if (save()) save().now();
      } else {
        module._vorpelPageShown();
      }
    });
    window.addEventListener("pagehide", () => {
      module._vorpelPageHidden();
      if (save()) save().closing();
    });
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
          const restored = putBackUnsaved(FS);
          unpack(FS, pack);
          save = keepSaved(module, restored);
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
