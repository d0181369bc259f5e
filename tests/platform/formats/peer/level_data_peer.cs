// Test peer: reads and writes level progress files with the runtime's own BinaryFormatter.
using System;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class LevelData {
  public int[] Stars;
  public int highScore;
  public bool[] Levels;
  public bool IsGameStartedFirstTime;
}

public static class LevelDataPeer {
  static string Join<T>(T[] values, Func<T, string> show) {
    return values == null ? "null" : "[" + string.Join(",", values.Select(show)) + "]";
  }

  // "null" is a null array, "" an empty one, else comma-separated values.
  static T[] Split<T>(string text, Func<string, T> parse) {
    if (text == "null") return null;
    if (text == "") return new T[0];
    return text.Split(',').Select(parse).ToArray();
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 1 && args[0] == "name") {
        Console.WriteLine(typeof(LevelData).Assembly.FullName);
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        LevelData data;
        using (var stream = File.OpenRead(args[1])) {
          data = (LevelData)new BinaryFormatter().Deserialize(stream);
        }
        var invariant = CultureInfo.InvariantCulture;
        Console.WriteLine("{\"Stars\":" + Join(data.Stars, v => v.ToString(invariant)) +
                          ",\"highScore\":" + data.highScore.ToString(invariant) +
                          ",\"Levels\":" + Join(data.Levels, v => v ? "true" : "false") +
                          ",\"IsGameStartedFirstTime\":" + (data.IsGameStartedFirstTime ? "true" : "false") +
                          "}");
        return 0;
      }
      if (args.Length == 6 && args[0] == "write") {
        var data = new LevelData {
          Stars = Split(args[2], v => int.Parse(v, CultureInfo.InvariantCulture)),
          highScore = int.Parse(args[3], CultureInfo.InvariantCulture),
          Levels = Split(args[4], v => v == "1"),
          IsGameStartedFirstTime = args[5] == "1",
        };
        using (var stream = File.Create(args[1])) {
          new BinaryFormatter().Serialize(stream, data);
        }
        return 0;
      }
      Console.Error.WriteLine("usage: name | read FILE | write FILE STARS HIGHSCORE LEVELS FLAG");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
