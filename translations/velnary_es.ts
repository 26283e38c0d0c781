<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>TZodov</name>
    <message>
        <source>Choose a door:</source>
        <comment>the prompt before the first pick, in large bold letters</comment>
        <translation>Elige una puerta:</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <comment>the letter after &amp; is underlined and is the key that ends the game</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <comment>heading of the tally</comment>
        <translation>Estadísticas:</translation>
    </message>
    <message>
        <source>Won games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Ganadas</translation>
    </message>
    <message>
        <source>Wanna Change?</source>
        <comment>the host asks whether the player picks the other closed door; large bold letters</comment>
        <translation>¿Otra puerta?</translation>
    </message>
    <message>
        <source>Lost games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Perdidas</translation>
    </message>
    <message>
        <source>Total games:</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>button that clears the tally; it is narrow</comment>
        <translation>Poner a cero</translation>
    </message>
    <message>
        <source>Door1</source>
        <comment>caption of the first door; the digit is the key that picks it</comment>
        <translation>Puerta 1</translation>
    </message>
    <message>
        <source>Door2</source>
        <comment>caption of the second door; the digit is the key that picks it</comment>
        <translation>Puerta 2</translation>
    </message>
    <message>
        <source>Door3</source>
        <comment>caption of the third door; the digit is the key that picks it</comment>
        <translation>Puerta 3</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>¡Has ganado!</translation>
    </message>
    <message>
        <source>You loose!</source>
        <translation>¡Has perdido!</translation>
    </message>
    <message>
        <source>Goat</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Cabra</translation>
    </message>
    <message>
        <source>Car</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Coche</translation>
    </message>
    <message>
        <source>Picked</source>
        <comment>a screen reader&apos;s description of the door the player picked first</comment>
        <translation>Elegida</translation>
    </message>
    <message>
        <source>%1 opened: %2.</source>
        <comment>%1 is the door&apos;s caption, %2 what it shows (Goat or Car)</comment>
        <translation>%1 abierta: %2.</translation>
    </message>
    <message>
        <source>%1 opened.</source>
        <comment>%1 is the door&apos;s caption; its picture could not be loaded</comment>
        <translation>%1 abierta.</translation>
    </message>
    <message>
        <source>Statistics reset.</source>
        <comment>told to a screen reader when Reset Statistics is clicked</comment>
        <translation>Estadísticas puestas a cero.</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>what a screen reader says of the button that clears the tally: the whole name, however short its caption is</comment>
        <translation>Poner a cero las estadísticas</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>what a screen reader says of the button that ends the game: the whole name, with no letter marked</comment>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Press</source>
        <comment>the action that clicks a door or a button</comment>
        <translation>Pulsar</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <comment>what the action that clicks a door or a button does</comment>
        <translation>Desencadena la acción</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>JPEG error #%1</source>
        <translation>Error de JPEG #%1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo «%1». %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; takes too long to draw</source>
        <translation>La imagen «%1» tarda demasiado en dibujarse</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura del flujo</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Extensión de archivo de imagen desconocida (.%1)</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No existe el archivo o el directorio</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Es un directorio</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>No es un directorio</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Demasiados niveles de enlaces simbólicos</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Error de entrada/salida</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No existe el dispositivo o la dirección</translation>
    </message>
</context>
<context>
    <name>reporting</name>
    <message>
        <source>The program met an unexpected error</source>
        <translation>El programa encontró un error inesperado</translation>
    </message>
</context>
</TS>
