<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VzFirmwareUpdaterNew</name>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>升级数据包反馈--错误有效长度</source>
        <translation>Upgrade packet feedback - incorrect effective length</translation>
    </message>
    <message>
        <source>升级数据包反馈--CRC校验错误</source>
        <translation>Upgrade packet feedback - CRC check error</translation>
    </message>
    <message>
        <source>升级数据包反馈--MD5不一致</source>
        <translation>Upgrade packet feedback - MD5 mismatch</translation>
    </message>
    <message>
        <source>升级数据包反馈--当前通道的帧序号错误</source>
        <translation>Upgrade packet feedback - The frame number of the current channel is incorrect</translation>
    </message>
    <message>
        <source>升级文件校验--文件长度异常</source>
        <translation>Upgrade file verification - abnormal file length</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件创建异常</source>
        <translation>Upgrade file verification - internal file creation exception</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件MD5校验失败</source>
        <translation>Upgrade file verification - Internal file MD5 verification failed</translation>
    </message>
    <message>
        <source>协议确认反馈--CRC校验错误</source>
        <translation>Protocol Confirmation Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议确认反馈--错误有效长度</source>
        <translation>Protocol Confirmation Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议确认反馈--MD5不一致</source>
        <translation>Protocol Confirmation Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议确认反馈--单帧长度设置异常</source>
        <translation>Protocol Confirmation Feedback - Abnormal Single Frame Length Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--通道个数设置错误</source>
        <translation>Protocol Confirmation Feedback - Incorrect Channel Count Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--内部内存错误</source>
        <translation>Protocol Confirmation Feedback - Internal Memory Error</translation>
    </message>
    <message>
        <source>协议获取反馈--CRC校验错误</source>
        <translation>Get Portocol Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议获取反馈--DEV FLAG不一致校验错误</source>
        <translation>Get Portocol Feedback-DEV FLAG Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--VER CTL版本不匹配</source>
        <translation>Get Portocol Feedback-VER CTL Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--错误有效长度</source>
        <translation>Get Portocol Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议获取反馈--MD5不一致</source>
        <translation>Get Portocol Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--检测到相同文件</source>
        <translation>Get Portocol Feedback-Detected Identical Files</translation>
    </message>
    <message>
        <source>协议获取反馈--断点续传</source>
        <translation>Get Portocol Feedback-Resume From Breakpoint</translation>
    </message>
    <message>
        <source>协议获取反馈--版本过老</source>
        <translation>Get Portocol Feedback-Old Version</translation>
    </message>
</context>
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation>Modification successfully</translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation>Switchover successfully</translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation>Modification failed</translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation>Modification timeout</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation>North</translation>
    </message>
    <message>
        <source>东北</source>
        <translation>Northeast</translation>
    </message>
    <message>
        <source>东</source>
        <translation>East</translation>
    </message>
    <message>
        <source>东南</source>
        <translation>Southeast</translation>
    </message>
    <message>
        <source>南</source>
        <translation>South</translation>
    </message>
    <message>
        <source>西南</source>
        <translation>Southwest</translation>
    </message>
    <message>
        <source>西</source>
        <translation>West</translation>
    </message>
    <message>
        <source>西北</source>
        <translation>Northwest</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Undefined</translation>
    </message>
</context>
<context>
    <name>vzConfigRadar</name>
    <message>
        <source>开始处理</source>
        <translation>Start to process</translation>
    </message>
    <message>
        <source>停止操作</source>
        <translation>Stop operation</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Connected radar timeout</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connect successfully</translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation>Send successfully</translation>
    </message>
    <message>
        <source>获取参数成功</source>
        <translation>Successfully obtained parameters</translation>
    </message>
    <message>
        <source>写入参数完成</source>
        <translation>Writing parameters completed</translation>
    </message>
    <message>
        <source>配置参数成功</source>
        <translation>Parameter configuration successful</translation>
    </message>
    <message>
        <source>接收配置参数返回:%1</source>
        <translation>Received configuration parameter return:%1</translation>
    </message>
    <message>
        <source>接收配置参数返回超时:%1</source>
        <translation>Receiving configuration parameters returned timeout:%1</translation>
    </message>
    <message>
        <source>设置重启成功失败</source>
        <translation>Setting reboot failed successfully</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Send failed</translation>
    </message>
    <message>
        <source>获取的参数无效</source>
        <translation>The parameters obtained are invalid</translation>
    </message>
    <message>
        <source>配置参数失败</source>
        <translation>Parameter configuration failed</translation>
    </message>
</context>
</TS>
