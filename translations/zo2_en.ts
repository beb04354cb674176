<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Edit</name>
    <message>
        <source>inserisci creature</source>
        <translation>insert creatures</translation>
    </message>
    <message>
        <source>inserisci senso</source>
        <translation>insert sense</translation>
    </message>
    <message>
        <source>inserisci legge</source>
        <translation>insert law</translation>
    </message>
    <message>
        <source>inserisci oggetto</source>
        <translation>insert object</translation>
    </message>
    <message>
        <source>elimina</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>rimuovi tutto</source>
        <translation>remove all</translation>
    </message>
    <message>
        <source>sposta oggetto</source>
        <translation>move object</translation>
    </message>
    <message>
        <source>proprietà di %1</source>
        <translation>settings of %1</translation>
    </message>
    <message>
        <source>energia di %1</source>
        <translation>energy of %1</translation>
    </message>
    <message>
        <source>immagine di %1</source>
        <translation>picture of %1</translation>
    </message>
    <message>
        <source>importa DNA in %1</source>
        <translation>import DNA into %1</translation>
    </message>
    <message>
        <source>mutazione di %1</source>
        <translation>mutation of %1</translation>
    </message>
    <message>
        <source>mescola immagini</source>
        <translation>shuffle pictures</translation>
    </message>
    <message>
        <source>commento</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>sfondo</source>
        <translation>background</translation>
    </message>
</context>
<context>
    <name>HostWindows</name>
    <message>
        <source>Elenco Plug-In disponibili:</source>
        <translation>Available plug-ins:</translation>
    </message>
    <message>
        <source>Non caricati:</source>
        <translation>Not loaded:</translation>
    </message>
    <message>
        <source>Le creature presenti non hanno celle sensoriali: il senso sarà usato dalle creature di una nuova simulazione (File → Nuova simulazione).</source>
        <translation>The creatures present have no sense cells: the sense will be used by the creatures of a new simulation (File → New simulation).</translation>
    </message>
    <message>
        <source>Clic nell&apos;arena per inserire %1</source>
        <translation>Click in the arena to insert %1</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il numero di creature deve essere compreso tra 0 e 255.</source>
        <translation>The number of creatures must be between 0 and 255.</translation>
    </message>
    <message>
        <source>Il numero di celle di calcolo deve essere compreso tra 0 e 899.</source>
        <translation>The number of computing cells must be between 0 and 899.</translation>
    </message>
    <message>
        <source>Il numero di creature da inserire deve essere compreso tra 0 e 255.</source>
        <translation>The number of creatures to insert must be between 0 and 255.</translation>
    </message>
    <message>
        <source>La simulazione non può contenere più di 32767 creature.</source>
        <translation>The simulation cannot hold more than 32767 creatures.</translation>
    </message>
    <message>
        <source>Numero di creature:</source>
        <translation>Number of creatures:</translation>
    </message>
    <message>
        <source>Inserisci unità...</source>
        <translation>Insert units...</translation>
    </message>
    <message>
        <source>Creare una nuova simulazione File -&gt; Nuova</source>
        <translation>Create a new simulation: File -&gt; New</translation>
    </message>
    <message>
        <source>Si vuole realmente abbandonare la simulazione? </source>
        <translation>Do you really want to leave the simulation? </translation>
    </message>
    <message>
        <source>Conferma...</source>
        <translation>Confirm...</translation>
    </message>
    <message>
        <source> [Nuova Simulazione] </source>
        <translation> [New Simulation] </translation>
    </message>
    <message>
        <source> [Nuova Simulazione]</source>
        <translation> [New Simulation]</translation>
    </message>
    <message>
        <source>Carica Plug-In</source>
        <translation>Loading plug-ins</translation>
    </message>
    <message>
        <source>Avvia simulatore</source>
        <translation>Starting the simulator</translation>
    </message>
    <message>
        <source>E&apos; necessario selezionare Nuova simulazione dal menù File</source>
        <translation>Choose New simulation from the File menu first</translation>
    </message>
    <message>
        <source>Attetion!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>La creatura non è più nel mondo: sceglierne una dall&apos;elenco.</source>
        <translation>The creature is no longer in the world: choose one from the list.</translation>
    </message>
    <message>
        <source>La creatura non è più nel mondo.</source>
        <translation>The creature is no longer in the world.</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>Esporta dati</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Esporta grafico</source>
        <translation>Export chart</translation>
    </message>
    <message>
        <source>Immagini PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Scegliere un tipo dal menu Tracer Type</source>
        <translation>Choose a type from the Tracer Type menu</translation>
    </message>
    <message>
        <source>In attesa del primo campione</source>
        <translation>Waiting for the first sample</translation>
    </message>
    <message>
        <source>Cicli</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Attenzione Plug-in!</source>
        <translation>Plug-in warning!</translation>
    </message>
    <message>
        <source>Vuoto</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>Registra video</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>Impossibile registrare il video: il programma ffmpeg non è installato.</source>
        <translation>Cannot record the video: the ffmpeg program is not installed.</translation>
    </message>
    <message>
        <source>Impossibile scrivere il video
%1</source>
        <translation>Cannot write the video
%1</translation>
    </message>
    <message>
        <source>Registrazione interrotta: impossibile scrivere il video
%1</source>
        <translation>Recording stopped: cannot write the video
%1</translation>
    </message>
    <message>
        <source>il file finisce a metà di una cella</source>
        <translation>the file ends in the middle of a cell</translation>
    </message>
    <message>
        <source>un valore è fuori intervallo (da -32768 a 32767)</source>
        <translation>a value is out of range (-32768 to 32767)</translation>
    </message>
    <message>
        <source>[Simulazione di Esempio : Bussola]</source>
        <translation>[Example Simulation : Compass]</translation>
    </message>
    <message>
        <source>[Simulazione di Esempio : Visiva]</source>
        <translation>[Example Simulation : Vision]</translation>
    </message>
    <message>
        <source>[Simulazione di Esempio : Predatori]</source>
        <translation>[Example Simulation : Predators]</translation>
    </message>
    <message>
        <source>[Simulazione di Esempio : Riconoscimento]</source>
        <translation>[Example Simulation : Recognition]</translation>
    </message>
    <message>
        <source>Salva simulazione.</source>
        <translation>Save simulation.</translation>
    </message>
    <message>
        <source>Simulazioni (*.zos)| *.zos</source>
        <translation>Simulations (*.zos)| *.zos</translation>
    </message>
    <message>
        <source>Apri simulazione</source>
        <translation>Open simulation</translation>
    </message>
    <message>
        <source>Simulazioni (*.zos) |*.zos</source>
        <translation>Simulations (*.zos) |*.zos</translation>
    </message>
    <message>
        <source>Salva universo.</source>
        <translation>Save universe.</translation>
    </message>
    <message>
        <source>Universi (*.zou)| *.zou</source>
        <translation>Universes (*.zou)| *.zou</translation>
    </message>
    <message>
        <source>Apri universo</source>
        <translation>Open universe</translation>
    </message>
    <message>
        <source>Universi (*.zou) |*.zou</source>
        <translation>Universes (*.zou) |*.zou</translation>
    </message>
    <message>
        <source>DNA file (*.dna)| *.dna</source>
        <translation>DNA files (*.dna)| *.dna</translation>
    </message>
    <message>
        <source>DNA file (*.dna)|*.dna</source>
        <translation>DNA files (*.dna)|*.dna</translation>
    </message>
    <message>
        <source>%1 non è un file ordinario: non è stato aperto.</source>
        <translation>%1 is not a regular file: it was not opened.</translation>
    </message>
    <message>
        <source>Il file %1 è troppo grande (%2 byte, al massimo %3): non è stato aperto.</source>
        <translation>The file %1 is too large (%2 bytes, at most %3): it was not opened.</translation>
    </message>
    <message>
        <source>il file finisce dentro un record</source>
        <translation>the file ends inside a record</translation>
    </message>
    <message>
        <source>un valore è fuori intervallo</source>
        <translation>a value is out of range</translation>
    </message>
    <message>
        <source>un valore non è un numero</source>
        <translation>a value is not a number</translation>
    </message>
    <message>
        <source>errore di lettura (%1)</source>
        <translation>read error (%1)</translation>
    </message>
    <message>
        <source>errore di lettura</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>Errore di caricamento...</source>
        <translation>Loading error...</translation>
    </message>
    <message>
        <source>Plug IN</source>
        <translation>Plug-in</translation>
    </message>
    <message>
        <source>un&apos;immagine</source>
        <translation>a picture</translation>
    </message>
    <message>
        <source>un universo</source>
        <translation>a universe</translation>
    </message>
    <message>
        <source>un file DNA</source>
        <translation>a DNA file</translation>
    </message>
    <message>
        <source>La lettura del file si è fermata alla riga %1 (&quot;%2&quot;): %3.<byte value="xd"/>
Il mondo contiene ciò che era stato letto fino a quel punto.</source>
        <translation>Reading the file stopped at line %1 (&quot;%2&quot;): %3.<byte value="xd"/>
The world holds what had been read up to that point.</translation>
    </message>
    <message>
        <source>la legge &quot;%1&quot; non è tra quelle disponibili</source>
        <translation>the law &quot;%1&quot; is not among the available ones</translation>
    </message>
    <message>
        <source>la legge &quot;%1&quot; non accetta le impostazioni lette</source>
        <translation>the law &quot;%1&quot; does not accept the settings read</translation>
    </message>
    <message>
        <source>il plug-in &quot;%1&quot; non si lascia creare</source>
        <translation>the plug-in &quot;%1&quot; cannot be created</translation>
    </message>
    <message>
        <source>il plug-in &quot;%1&quot; non accetta le impostazioni lette</source>
        <translation>the plug-in &quot;%1&quot; does not accept the settings read</translation>
    </message>
    <message>
        <source>il numero di creature (%1) è negativo</source>
        <translation>the number of creatures (%1) is negative</translation>
    </message>
    <message>
        <source>il nome &quot;%1&quot; è già di un&apos;altra creatura</source>
        <translation>the name &quot;%1&quot; already belongs to another creature</translation>
    </message>
    <message>
        <source>la creatura &quot;%1&quot; ha un numero di celle negativo (%2)</source>
        <translation>the creature &quot;%1&quot; has a negative number of cells (%2)</translation>
    </message>
    <message>
        <source>la creatura &quot;%1&quot; ha %2 celle, più delle %3 che un record può portare</source>
        <translation>the creature &quot;%1&quot; has %2 cells, more than the %3 a record can carry</translation>
    </message>
    <message>
        <source>Attenzione!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Senza nome</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>La simulazione è stata modificata. Salvarla prima di continuare?</source>
        <translation>The simulation has been changed. Save it before going on?</translation>
    </message>
    <message>
        <source>La lingua scelta sarà usata al prossimo avvio.</source>
        <translation>The chosen language will be used at the next start.</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Non salvare</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Video MP4 (*.mp4);;Video WebM (*.webm)</source>
        <translation>MP4 video (*.mp4);;WebM video (*.webm)</translation>
    </message>
    <message>
        <source>Un fotogramma ogni quanti cicli?</source>
        <translation>One frame every how many cycles?</translation>
    </message>
    <message>
        <source>Scrivere un numero intero da 1 a %1.</source>
        <translation>Write a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>Salva immagine arena</source>
        <translation>Save arena picture</translation>
    </message>
    <message>
        <source>Impossibile scrivere l&apos;immagine
%1</source>
        <translation>Cannot write the picture
%1</translation>
    </message>
    <message>
        <source>Ferma registrazione</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Inpossibile trovare il file della guida.</source>
        <translation>Cannot find the guide file.</translation>
    </message>
    <message>
        <source>Help non trovato!</source>
        <translation>Help not found!</translation>
    </message>
    <message>
        <source>Non è disponibile Help per questa macchina</source>
        <translation>No help is available for this machine</translation>
    </message>
    <message>
        <source>(non salvato con il mondo)</source>
        <translation>(not saved with the world)</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Trascorso</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <source>Mutaz %</source>
        <translation>Mutat. %</translation>
    </message>
    <message>
        <source>Abilita Mutazioni  RND</source>
        <translation>Enable RND mutations</translation>
    </message>
    <message>
        <source>Abilita CrossPoint RND</source>
        <translation>Enable RND cross point</translation>
    </message>
    <message>
        <source>Abilita Mutazioni RND</source>
        <translation>Enable RND mutations</translation>
    </message>
    <message>
        <source>Energia Media</source>
        <translation>Mean energy</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Morsi</source>
        <translation>Bites</translation>
    </message>
    <message>
        <source>Energia</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Applica bussola all&apos;oggetto :</source>
        <translation>Point the compass at the object :</translation>
    </message>
    <message>
        <source>Nessuno</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Massima</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Assorbita</source>
        <translation>Absorbed</translation>
    </message>
    <message>
        <source>Persa</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Campo Y</source>
        <translation>Field Y</translation>
    </message>
    <message>
        <source>Campo X</source>
        <translation>Field X</translation>
    </message>
    <message>
        <source>Annulla le modifiche fatte da quando la simulazione si è fermata</source>
        <translation>Undo the changes made since the simulation stopped</translation>
    </message>
    <message>
        <source>L&apos;energia deve essere un numero intero compreso tra -31000 e 31000: resta %1.</source>
        <translation>The energy must be a whole number between -31000 and 31000: it stays %1.</translation>
    </message>
    <message>
        <source>Disegno disattivato: la simulazione continua senza immagini.</source>
        <translation>Drawing is off: the simulation goes on without pictures.</translation>
    </message>
    <message>
        <source>DNA di %1 importato in %2</source>
        <translation>DNA of %1 imported into %2</translation>
    </message>
    <message>
        <source>Impossibile caricare la macchina:  %1</source>
        <translation>Cannot load the machine:  %1</translation>
    </message>
    <message>
        <source>Il DNA non è stato importato: il file è vuoto.<byte value="xd"/>
La creatura conserva il suo DNA.</source>
        <translation>The DNA was not imported: the file is empty.<byte value="xd"/>
The creature keeps its DNA.</translation>
    </message>
    <message>
        <source>Il DNA non è stato importato: alla riga %1 (&quot;%2&quot;) %3.<byte value="xd"/>
La creatura conserva il suo DNA.</source>
        <translation>The DNA was not imported: at line %1 (&quot;%2&quot;) %3.<byte value="xd"/>
The creature keeps its DNA.</translation>
    </message>
    <message>
        <source>Salva DNA dello Nomlet %1</source>
        <translation>Save the DNA of the Nomlet %1</translation>
    </message>
    <message>
        <source>Apri DNA dello Nomlet %1</source>
        <translation>Open the DNA of the Nomlet %1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1.<byte value="xd"/>
Un file che esisteva con questo nome non è stato toccato.</source>
        <translation>Could not save the file %1.<byte value="xd"/>
An existing file of that name was left untouched.</translation>
    </message>
    <message>
        <source>Non è stato possibile aprire il file %1.</source>
        <translation>Could not open the file %1.</translation>
    </message>
    <message>
        <source>Non si dispone della DLL: %1</source>
        <translation>This library is not available: %1</translation>
    </message>
    <message>
        <source>Non si dispone della DLL: %1<byte value="xd"/>
<byte value="xd"/>
Cercarla in %2</source>
        <translation>This library is not available: %1<byte value="xd"/>
<byte value="xd"/>
Look for it at %2</translation>
    </message>
    <message>
        <source>L&apos;oggetto %1 ha coordinate esterne all&apos;arena</source>
        <translation>The object %1 has coordinates outside the arena</translation>
    </message>
    <message>
        <source>Il file</source>
        <translation>The file</translation>
    </message>
    <message>
        <source>Il file %1</source>
        <translation>The file %1</translation>
    </message>
    <message>
        <source>%1 non è un universo: sembra %2.</source>
        <translation>%1 is not a universe: it seems to be %2.</translation>
    </message>
    <message>
        <source>%1 non è una simulazione: sembra %2.</source>
        <translation>%1 is not a simulation: it seems to be %2.</translation>
    </message>
    <message>
        <source>%1 non è un universo: non è un file di testo.</source>
        <translation>%1 is not a universe: it is not a text file.</translation>
    </message>
    <message>
        <source>%1 non è una simulazione: non è un file di testo.</source>
        <translation>%1 is not a simulation: it is not a text file.</translation>
    </message>
    <message>
        <source>%1 è vuoto.</source>
        <translation>%1 is empty.</translation>
    </message>
    <message>
        <source>%1 non è un universo.</source>
        <translation>%1 is not a universe.</translation>
    </message>
    <message>
        <source>%1 non è una simulazione.</source>
        <translation>%1 is not a simulation.</translation>
    </message>
    <message>
        <source>Il file %1 della genealogia è danneggiato e non è stato letto: la genealogia riparte dalle creature presenti.</source>
        <translation>The family tree file %1 is damaged and was not read: the family tree starts again from the creatures present.</translation>
    </message>
    <message>
        <source>Salva Newick</source>
        <translation>Save Newick</translation>
    </message>
    <message>
        <source>Alberi Newick (*.nwk)</source>
        <translation>Newick trees (*.nwk)</translation>
    </message>
    <message>
        <source>Salva immagine</source>
        <translation>Save image</translation>
    </message>
</context>
<context>
    <name>SmallWindows</name>
    <message>
        <source>Realizzato dal gruppo di sviluppo di ZO2</source>
        <translation>Made by the ZO2 development team</translation>
    </message>
    <message>
        <source>Guida: menu Help → Come iniziare? (F1)</source>
        <translation>Guide: Help menu → Getting started? (F1)</translation>
    </message>
    <message>
        <source>+ Editor di commenti</source>
        <translation>+ Comments editor</translation>
    </message>
    <message>
        <source>+ VMn con informazioni statistiche</source>
        <translation>+ VMn with statistics</translation>
    </message>
    <message>
        <source>+ Rete di neuroni dinamica (cresce)</source>
        <translation>+ Dynamic neural network (it grows)</translation>
    </message>
    <message>
        <source>+ Novità nei gestori sensi/oggetti/leggi</source>
        <translation>+ News in the sense/object/law managers</translation>
    </message>
    <message>
        <source>+ Nuove macchine</source>
        <translation>+ New machines</translation>
    </message>
</context>
<context>
    <name>zo::Brain</name>
    <message>
        <source>Struttura Vmn</source>
        <translation>Vmn structure</translation>
    </message>
    <message>
        <source>Struttura della Vmn</source>
        <translation>Structure of the Vmn</translation>
    </message>
    <message>
        <source>Rere Vmn</source>
        <translation>Vmn network</translation>
    </message>
    <message>
        <source>Creatura:</source>
        <translation>Creature:</translation>
    </message>
    <message>
        <source>Nome creatura</source>
        <translation>Creature name</translation>
    </message>
    <message>
        <source>Numero di celle</source>
        <translation>Number of cells</translation>
    </message>
    <message>
        <source>Energia </source>
        <translation>Energy </translation>
    </message>
    <message>
        <source>Celle disattive</source>
        <translation>Inactive cells</translation>
    </message>
    <message>
        <source>Celle attivate</source>
        <translation>Active cells</translation>
    </message>
    <message>
        <source>Connesse ai sensi</source>
        <translation>Linked to senses</translation>
    </message>
    <message>
        <source>Sinapsi</source>
        <translation>Synapses</translation>
    </message>
    <message>
        <source>Energia della creatura</source>
        <translation>The creature&apos;s energy</translation>
    </message>
    <message>
        <source>Muta casualmente la rete</source>
        <translation>Mutate the network at random</translation>
    </message>
    <message>
        <source>Muta il DNA casualmente.</source>
        <translation>Mutates the DNA at random.</translation>
    </message>
    <message>
        <source>Indice ultima cella</source>
        <translation>Index of the last cell</translation>
    </message>
</context>
<context>
    <name>zo::ColorWindow</name>
    <message>
        <source>Colore di sfondo.</source>
        <translation>Background colour.</translation>
    </message>
    <message>
        <source>Colore :</source>
        <translation>Colour :</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Salva come default</source>
        <translation>Save as default</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textures</translation>
    </message>
</context>
<context>
    <name>zo::CommentsWindow</name>
    <message>
        <source>Editor testo.</source>
        <translation>Text editor.</translation>
    </message>
</context>
<context>
    <name>zo::ExperimentWindow</name>
    <message>
        <source>Esperimento</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Valori da provare: un elenco (100, 200, 400) oppure da:a:passo (500:1500:500).</source>
        <translation>Values to try: a list (100, 200, 400) or from:to:step (500:1500:500).</translation>
    </message>
    <message>
        <source>Plug-in</source>
        <translation>Plug-in</translation>
    </message>
    <message>
        <source>Impostazione</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Limiti</source>
        <translation>Bounds</translation>
    </message>
    <message>
        <source>Valori</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Ripetizioni</source>
        <translation>Repetitions</translation>
    </message>
    <message>
        <source>Cicli</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Intervallo</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Avvia</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ferma</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Riprendi</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Salva…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Apri…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Apri cartella</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Statistica</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Valori non validi per %1: %2</source>
        <translation>Values not valid for %1: %2</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>Esperimento in corso…</source>
        <translation>Experiment running…</translation>
    </message>
    <message>
        <source>Esperimento finito: %1</source>
        <translation>Experiment finished: %1</translation>
    </message>
    <message>
        <source>Esperimento interrotto o non riuscito: %1</source>
        <translation>Experiment stopped or failed: %1</translation>
    </message>
    <message>
        <source>Salva esperimento</source>
        <translation>Save experiment</translation>
    </message>
    <message>
        <source>Esperimenti (*.json)</source>
        <translation>Experiments (*.json)</translation>
    </message>
    <message>
        <source>Apri esperimento</source>
        <translation>Open experiment</translation>
    </message>
    <message>
        <source>Impossibile leggere %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>ciclo</source>
        <translation>cycle</translation>
    </message>
    <message>
        <source>%1 (media ± 1 deviazione standard, fino a %2 ripetizioni)</source>
        <translation>%1 (mean ± 1 sd over up to %2 repetitions)</translation>
    </message>
    <message>
        <source>Corse finite: %1 su %2</source>
        <translation>Runs finished: %1 of %2</translation>
    </message>
    <message>
        <source>corsa %1: %2%</source>
        <translation>run %1: %2%</translation>
    </message>
    <message>
        <source>In corso: %1</source>
        <translation>Running: %1</translation>
    </message>
</context>
<context>
    <name>zo::FailuresWindow</name>
    <message>
        <source>ciclo della simulazione</source>
        <translation>simulation cycle</translation>
    </message>
    <message>
        <source>disegno dell&apos;arena</source>
        <translation>drawing the arena</translation>
    </message>
    <message>
        <source>gestione dei plug-in</source>
        <translation>plug-in handling</translation>
    </message>
    <message>
        <source>Errori nei plug-in</source>
        <translation>Plug-in errors</translation>
    </message>
    <message>
        <source>Il programma ha saltato questi passi falliti e la simulazione è andata avanti.</source>
        <translation>The program skipped these failed steps and the simulation went on.</translation>
    </message>
    <message>
        <source>Dove</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>Plug-in</source>
        <translation>Plug-in</translation>
    </message>
    <message>
        <source>Volte</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>Ultimo messaggio</source>
        <translation>Last message</translation>
    </message>
    <message>
        <source>Azzera</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(programma)</source>
        <translation>(program)</translation>
    </message>
    <message>
        <source>(nessun messaggio)</source>
        <translation>(no message)</translation>
    </message>
    <message>
        <source>1 errore nei plug-in — dettagli</source>
        <translation>1 plug-in error — details</translation>
    </message>
    <message>
        <source>%1 errori nei plug-in — dettagli</source>
        <translation>%1 plug-in errors — details</translation>
    </message>
</context>
<context>
    <name>zo::GenealogyWindow</name>
    <message>
        <source>Genealogia</source>
        <translation>Family Tree</translation>
    </message>
    <message>
        <source>Salva Newick…</source>
        <translation>Save Newick…</translation>
    </message>
    <message>
        <source>Salva immagine…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Nessuna creatura viva</source>
        <translation>No living creatures</translation>
    </message>
    <message>
        <source>Esporta DNA</source>
        <translation>Export DNA</translation>
    </message>
    <message>
        <source>Un clic su un nodo mostra la sua rete.</source>
        <translation>Click a node to see its network.</translation>
    </message>
    <message>
        <source>Rete di %1 (solo da guardare)</source>
        <translation>Network of %1 (view only)</translation>
    </message>
</context>
<context>
    <name>zo::HelpViewer</name>
    <message>
        <source>Guida</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Cerca nel testo (Ctrl+F)</source>
        <translation>Find in the text (Ctrl+F)</translation>
    </message>
    <message>
        <source>Testo da cercare</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>Precedente</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Successivo</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Chiudi la ricerca (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>Trova:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Non trovato</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Guida - %1</source>
        <translation>Guide - %1</translation>
    </message>
    <message>
        <source>Indietro</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Avanti</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Inizio</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>zo::InfoWindow</name>
    <message>
        <source>Informazioni simulazione</source>
        <translation>Simulation information</translation>
    </message>
    <message>
        <source>Numero di Creature</source>
        <translation>Number of creatures</translation>
    </message>
    <message>
        <source>Numero di celle medie</source>
        <translation>Mean number of cells</translation>
    </message>
    <message>
        <source>Numero di Sensi</source>
        <translation>Number of senses</translation>
    </message>
    <message>
        <source>Numero di Leggi</source>
        <translation>Number of laws</translation>
    </message>
    <message>
        <source>Numero di Oggetti</source>
        <translation>Number of objects</translation>
    </message>
</context>
<context>
    <name>zo::MainWindow</name>
    <message>
        <source>ZO2 1.2 Orvia Life Simulator</source>
        <translation>ZO2 1.2 Orvia Life Simulator</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nuova simulazione   </source>
        <translation>&amp;New simulation   </translation>
    </message>
    <message>
        <source>&amp;Apri simulazione</source>
        <translation>&amp;Open simulation</translation>
    </message>
    <message>
        <source>Salva simulazione...</source>
        <translation>Save simulation...</translation>
    </message>
    <message>
        <source>Nuovo universo</source>
        <translation>New universe</translation>
    </message>
    <message>
        <source>Apri universo...</source>
        <translation>Open universe...</translation>
    </message>
    <message>
        <source>Salva universo</source>
        <translation>Save universe</translation>
    </message>
    <message>
        <source>Importa DNA...</source>
        <translation>Import DNA...</translation>
    </message>
    <message>
        <source>Esporta DNA...</source>
        <translation>Export DNA...</translation>
    </message>
    <message>
        <source>Salva immagine arena…</source>
        <translation>Save arena picture…</translation>
    </message>
    <message>
        <source>Registra video…</source>
        <translation>Record video…</translation>
    </message>
    <message>
        <source>Esempi</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>1) Bussola</source>
        <translation>1) Compass</translation>
    </message>
    <message>
        <source>2) Visiva</source>
        <translation>2) Vision</translation>
    </message>
    <message>
        <source>3) Predatori</source>
        <translation>3) Predators</translation>
    </message>
    <message>
        <source>4) Riconoscimento</source>
        <translation>4) Recognition</translation>
    </message>
    <message>
        <source>&amp;Esci </source>
        <translation>E&amp;xit </translation>
    </message>
    <message>
        <source>&amp;Simulazione</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>Avvia</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pausa</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pulisci arena</source>
        <translation>Clear arena</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;Creature</source>
        <translation>&amp;Creatures</translation>
    </message>
    <message>
        <source>Mescola Immagini</source>
        <translation>Shuffle pictures</translation>
    </message>
    <message>
        <source>Visualizza VMn</source>
        <translation>Show VMn</translation>
    </message>
    <message>
        <source>Inserisci Creature</source>
        <translation>Insert creatures</translation>
    </message>
    <message>
        <source>&amp;Oggetti virtuali</source>
        <translation>&amp;Virtual objects</translation>
    </message>
    <message>
        <source>Sensi</source>
        <translation>Senses</translation>
    </message>
    <message>
        <source>Leggi</source>
        <translation>Laws</translation>
    </message>
    <message>
        <source>Oggetti</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Elenco disponibili</source>
        <translation>Available list</translation>
    </message>
    <message>
        <source>S&amp;trumenti</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Evolution Tracer </source>
        <translation>Evolution Tracer </translation>
    </message>
    <message>
        <source>Editor Commenti</source>
        <translation>Comments editor</translation>
    </message>
    <message>
        <source>O&amp;pzioni</source>
        <translation>O&amp;ptions</translation>
    </message>
    <message>
        <source>Sfondo</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Grafica</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Fi&amp;nestre</source>
        <translation>&amp;Windows</translation>
    </message>
    <message>
        <source>Chiudi &amp;finestra</source>
        <translation>Close &amp;window</translation>
    </message>
    <message>
        <source>&amp;Affianca</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Sovrapponi</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Chiudi tutte</source>
        <translation>Close &amp;all</translation>
    </message>
    <message>
        <source>&amp;Ingrandisci arena</source>
        <translation>&amp;Zoom in arena</translation>
    </message>
    <message>
        <source>&amp;Riduci arena</source>
        <translation>Zoom &amp;out arena</translation>
    </message>
    <message>
        <source>Arena a &amp;grandezza reale</source>
        <translation>Arena at &amp;actual size</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Come iniziare?</source>
        <translation>Getting started?</translation>
    </message>
    <message>
        <source>Vai al sito di ZO2</source>
        <translation>Go to the ZO2 website</translation>
    </message>
    <message>
        <source>News in 1.2</source>
        <translation>What&apos;s new in 1.2</translation>
    </message>
    <message>
        <source>Inserisci</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Nuove Creature</source>
        <translation>New creatures</translation>
    </message>
    <message>
        <source>Importa DNA</source>
        <translation>Import DNA</translation>
    </message>
    <message>
        <source>Esporta DNA</source>
        <translation>Export DNA</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Proprietà</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Nuova simulazione</source>
        <translation>New simulation</translation>
    </message>
    <message>
        <source>Apri simulazione</source>
        <translation>Open simulation</translation>
    </message>
    <message>
        <source>Salva simulazione</source>
        <translation>Save simulation</translation>
    </message>
    <message>
        <source>Rete VMN</source>
        <translation>VMN network</translation>
    </message>
    <message>
        <source>Evolution Tracer</source>
        <translation>Evolution Tracer</translation>
    </message>
    <message>
        <source>Commenti</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Visualizza Best</source>
        <translation>Show best</translation>
    </message>
    <message>
        <source>Grafica On/Off</source>
        <translation>Graphics on/off</translation>
    </message>
    <message>
        <source>Registra video</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Cicli:</source>
        <translation>Cycles:</translation>
    </message>
    <message>
        <source>Abilita Cicli</source>
        <translation>Enable cycles</translation>
    </message>
    <message>
        <source>Cicli elaborati</source>
        <translation>Cycles run</translation>
    </message>
    <message>
        <source>Cicli/Sec</source>
        <translation>Cycles/s</translation>
    </message>
    <message>
        <source>Abilita</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Cicli al secondo</source>
        <translation>Cycles per second</translation>
    </message>
    <message>
        <source>● Registrazione</source>
        <translation>● Recording</translation>
    </message>
    <message>
        <source>Nessuna simulazione</source>
        <translation>No simulation</translation>
    </message>
    <message>
        <source>In esecuzione</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>In pausa</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Ciclo %1</source>
        <translation>Cycle %1</translation>
    </message>
    <message>
        <source>Senza nome</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <comment>about the program</comment>
        <translation>About</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ripeti</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Lenta</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Veloce</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Massima</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Un ciclo</source>
        <translation>One cycle</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Velocità:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Velocità: %1 cicli al secondo</source>
        <translation>Speed: %1 cycles a second</translation>
    </message>
    <message>
        <source>Velocità: quanto permette il computer</source>
        <translation>Speed: as fast as the computer allows</translation>
    </message>
    <message>
        <source>Esperimento…</source>
        <translation>Experiment…</translation>
    </message>
    <message>
        <source>Genealogia</source>
        <translation>Family Tree</translation>
    </message>
</context>
<context>
    <name>zo::ManagerWindow</name>
    <message>
        <source>Sensi inseriti</source>
        <translation>Inserted senses</translation>
    </message>
    <message>
        <source>Leggi inserite.</source>
        <translation>Inserted laws.</translation>
    </message>
    <message>
        <source>Oggetti inseriti</source>
        <translation>Inserted objects</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Inserisci</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Rimuovi</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Rimuovi tutto</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>Proprietà</source>
        <translation>Properties</translation>
    </message>
</context>
<context>
    <name>zo::NewSimulationDialog</name>
    <message>
        <source>Nuova Simulazione</source>
        <translation>New Simulation</translation>
    </message>
    <message>
        <source>Numero di creature nella simulazione :</source>
        <translation>Number of creatures in the simulation :</translation>
    </message>
    <message>
        <source>Numero di celle di calcolo (VMn) :</source>
        <translation>Number of computing cells (VMn) :</translation>
    </message>
    <message>
        <source>Accetta</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zo::PropertiesWindow</name>
    <message>
        <source>Proprietà Creatura.</source>
        <translation>Creature properties.</translation>
    </message>
    <message>
        <source>Nome della creatura:</source>
        <translation>Name of the creature:</translation>
    </message>
    <message>
        <source>Energia accumulata:</source>
        <translation>Stored energy:</translation>
    </message>
    <message>
        <source>Cambia immagine</source>
        <translation>Change picture</translation>
    </message>
    <message>
        <source>Struttura -&gt;</source>
        <translation>Structure -&gt;</translation>
    </message>
    <message>
        <source>Rete VMN</source>
        <translation>VMN network</translation>
    </message>
</context>
<context>
    <name>zo::TracerModel</name>
    <message>
        <source>Celle Medie VMn</source>
        <translation>Mean VMn cells</translation>
    </message>
    <message>
        <source>Celle Sensoriali Medie</source>
        <translation>Mean sense cells</translation>
    </message>
    <message>
        <source>Reti Diverse</source>
        <translation>Distinct Networks</translation>
    </message>
    <message>
        <source>Distanza Media tra le Reti</source>
        <translation>Mean Distance between Networks</translation>
    </message>
    <message>
        <source>Linee dei Fondatori</source>
        <translation>Founder Lines</translation>
    </message>
    <message>
        <source>Età dell&apos;Antenato Comune</source>
        <translation>Age of the Common Ancestor</translation>
    </message>
</context>
<context>
    <name>zo::TracerWindow</name>
    <message>
        <source>Esporta dati (CSV)...</source>
        <translation>Export data (CSV)...</translation>
    </message>
    <message>
        <source>Esporta grafico (PNG)...</source>
        <translation>Export chart (PNG)...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tracer Type</source>
        <translation>Tracer Type</translation>
    </message>
    <message>
        <source>Celle VMn medie</source>
        <translation>Mean VMn cells</translation>
    </message>
    <message>
        <source>Celle Sensitive medie</source>
        <translation>Mean sense cells</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Reti diverse</source>
        <translation>Distinct networks</translation>
    </message>
    <message>
        <source>Distanza media tra le reti</source>
        <translation>Mean distance between networks</translation>
    </message>
    <message>
        <source>Linee dei fondatori</source>
        <translation>Founder lines</translation>
    </message>
    <message>
        <source>Età dell&apos;antenato comune</source>
        <translation>Age of the common ancestor</translation>
    </message>
</context>
<context>
    <name>zo::frame::PropertyDialog</name>
    <message>
        <source>Predefinito</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Universi e simulazioni non salvano questo valore.</source>
        <translation>Universes and simulations do not save this value.</translation>
    </message>
</context>
</TS>
